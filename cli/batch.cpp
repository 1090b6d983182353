/*
 * table::runRows calls start once with the header, then compute for each row, appending the three
 * returned cells to every row. start builds AttitudeCells, which is optional because its columns
 * are only known once the header has been read. compute fills the first two cells on success, or
 * the error cell and the problem line on failure. runBatch turns the run's summary or thrown
 * errors into an exit code.
 */
#include "batch.h"

#include <optional>
#include <string>
#include <vector>

#include "angle/attitude.h"
#include "angle/calculation.h"
#include "attitude_cells.h"
#include "batch_columns.h"
#include "runtime/text.h"
#include "table/row_engine.h"
#include "table/table_error.h"
#include "table_command.h"

namespace cli {
namespace {

using Role = BatchOptions::Role;

// Projects each row's attitude onto the section: three cells appended, the apparent dip
// in decimal degrees, as angle text, and the row's error.
class Batch : public TableRows {
 public:
  Batch(const BatchOptions& options, Session& session) : TableRows(session), options_(options) {}

  std::vector<std::string> start(const table::Header& header) override {
    header_ = header;
    language_ = tableLanguage(header_);
    columns_ = findColumns(header_, options_, session_);
    // AttitudeCells keeps references to header_ and options_, so it is built only after header_ is
    // assigned and lives no longer than this Batch.
    cells_.emplace(options_, columns_, header_);
    return {format(language_, Message::BatchHeaderDegrees), format(language_, Message::BatchHeaderDms),
            format(language_, Message::BatchHeaderError)};
  }

  bool compute(table::Row& row, std::vector<std::string>& cells, std::string& problem) override {
    RowError error;
    if (computeRow(row, &error)) {
      cells[0] = rt::toUtf8(result_.degrees);
      cells[1] = rt::toUtf8(result_.dms);
      return true;
    }
    // Both describes follow the same failed read, so both still see the cell text that the error
    // points into.
    cells[2] = cells_->describe(row, error, language_);
    problem = cells_->describe(row, error, session_.language());
    return false;
  }

 private:
  bool computeRow(table::Row& row, RowError* error) {
    // C starts at --section's direction, or 0 when there is none.
    double A = 0, B = 0, C = options_.section.value_or(0);
    if (!cells_->read(row, &A, &B, error)) return false;
    // A blank section cell takes --section's direction when there is one.
    const int section = columns_[Role::Section];
    // A blank section cell with no --section still goes to angleOf, which fails with
    // BatchEmptyCell. With --section given, the blank cell keeps C at the option's value.
    if (section >= 0 && (cells_->cellText(row, section) || !options_.section) &&
        !cells_->angleOf(row, section, &C, error))
      return false;
    // section is -1 when there is no section column, so a section error names no cell.
    return cells_->calculate(A, B, C, section, &result_, error);
  }

  const BatchOptions& options_;
  table::Header header_;
  Columns columns_;
  std::optional<AttitudeCells> cells_;
  angle::CalculationResult result_;
};

}  // namespace

int runBatch(const BatchOptions& options, Session& session) {
  // The prefix is built before the try so both column errors and table errors can use it.
  const std::string prefix = session.say(Message::CommandPrefix, {"batch"});
  try {
    Batch batch(options, session);
    const table::TableFiles files{options.input, options.output, options.delimiter, options.encoding};
    const table::RunSummary summary = table::runRows(files, batch, session.err());
    // kOk only when no row failed; rows that failed have already reported their own lines.
    return summary.failed == 0 ? kOk : kCannotCompute;
  } catch (const ColumnError& error) {
    return session.fail(kUsage, prefix + error.message);
  } catch (const table::TableError& error) {
    return session.fail(kUsage, prefix + tableErrorText(error, session));
  }
}

}  // namespace cli

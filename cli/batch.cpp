#include "batch.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "angle/attitude.h"
#include "angle/calculation.h"
#include "batch_columns.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/text.h"
#include "table/platform.h"
#include "table/row_engine.h"
#include "table/table_error.h"

namespace cli {
namespace {

using Role = BatchOptions::Role;

bool isAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool hasChinese(std::string_view utf8) {
  for (const char16_t c : rt::fromUtf8(utf8))
    if (c >= 0x4E00 && c <= 0x9FFF) return true;
  return false;
}

// Why a row did not compute: the column to blame (-1 for none) and what is wrong with
// it, described twice, for the error cell in the table's language and for standard
// error in the locale's.
struct RowError {
  int column = -1;
  angle::NotationError notation;  // when a cell's text was at fault
  Message message = Message::BatchEmptyCell;
  bool fromNotation = false;
};

// Projects each row's attitude onto the section: three cells appended, the apparent dip
// in decimal degrees, as angle text, and the row's error.
class Batch : public table::RowCommand {
 public:
  Batch(const BatchOptions& options, Session& session) : options_(options), session_(session) {}

  std::vector<std::string> start(const table::Header& header) override {
    header_ = header;
    for (const auto& name : header_.names)
      if (hasChinese(name)) language_ = Language::Chinese;
    columns_ = findColumns(header_, options_, session_);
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
    cells[2] = describe(row, error, language_);
    problem = describe(row, error, session_.language());
    return false;
  }

  void fault(table::Row&, table::RowFault, std::vector<std::string>& cells, std::string& problem) override {
    cells[2] = format(language_, Message::BatchRowNotUtf8);
    problem = session_.say(Message::BatchRowNotUtf8);
  }

  void report(std::size_t line, const std::string& problem) override {
    session_.fail(kCannotCompute, session_.say(Message::BatchRowError, {std::to_string(line), problem}));
  }

  void reportUnclosedQuote(std::size_t line) override {
    report(line, session_.say(Message::BatchUnclosedQuote));
  }

 private:
  // The cell of column as a text; false when the row has no such cell or it is blank.
  bool cellText(table::Row& row, int column) {
    text_.clear();
    if (column < 0 || column >= static_cast<int>(row.size())) return false;
    const std::string_view bytes = row.cell(static_cast<std::size_t>(column));
    if (isAscii(bytes))
      text_.assign(bytes.begin(), bytes.end());
    else
      text_ = rt::fromUtf8(bytes);
    return !std::ranges::all_of(text_, rt::isBlank);
  }

  bool blank(int column, RowError* error) {
    error->column = column;
    error->message = Message::BatchEmptyCell;
    return false;
  }

  bool notation(int column, const angle::NotationError& notation, RowError* error) {
    error->column = column;
    error->notation = notation;
    error->fromNotation = true;
    return false;
  }

  // The angle in the cell of column.
  bool angleOf(table::Row& row, int column, double* degrees, RowError* error) {
    if (!cellText(row, column)) return blank(column, error);
    const angle::AngleReading reading = angle::readAngle(text_);
    if (!reading.ok()) return notation(column, reading.error, error);
    *degrees = reading.degrees;
    return true;
  }

  bool computeRow(table::Row& row, RowError* error) {
    double A = 0, B = 0, C = options_.section.value_or(0);
    int dipDirectionColumn = columns_[Role::DipDirection], dipColumn = columns_[Role::Dip];
    if (const int column = columns_[Role::Attitude]; column >= 0) {
      if (!cellText(row, column)) return blank(column, error);
      const angle::AttitudeReading attitude = angle::readAttitude(
          text_, options_.strike ? angle::FirstAngle::Strike : angle::FirstAngle::DipDirection);
      if (!attitude.ok()) return notation(column, attitude.error, error);
      A = attitude.dipDirection;
      B = attitude.dip;
      dipDirectionColumn = dipColumn = column;
    } else {
      const bool strike = columns_[Role::Strike] >= 0;
      if (strike) dipDirectionColumn = columns_[Role::Strike];
      if (!angleOf(row, dipDirectionColumn, &A, error)) return false;
      if (strike || options_.strike) A = angle::dipDirectionFromStrike(A);
      if (!angleOf(row, dipColumn, &B, error)) return false;
      if (!(B >= 0 && B <= 90)) {
        error->column = dipColumn;
        error->message = Message::DipOutOfRange;
        return false;
      }
    }
    // A blank section cell takes --section's direction when there is one.
    const int section = columns_[Role::Section];
    if (section >= 0 && (cellText(row, section) || !options_.section) && !angleOf(row, section, &C, error))
      return false;

    rt::clearFloatFlags();
    angle::Input culprit = angle::Input::None;
    try {
      result_ = angle::calculate(A, B, C, options_.ratio, &culprit);
      return true;
    } catch (const rt::Error& e) {
      rt::clearFloatFlags();
      const CalculationFailure failure = explainCalculation(e, culprit);
      // With no input to blame (a vertical stratum along the section), the dip's cell is
      // named: it is the dip's doing as much as any cell's.
      error->column = failure.input == angle::Input::DipDirection ? dipDirectionColumn
                      : failure.input == angle::Input::Section    ? section
                                                                  : dipColumn;
      error->message = failure.problem;
      return false;
    }
  }

  // The error as a cell or a message line: `dip "30dd": not an angle`.
  std::string describe(table::Row& row, const RowError& error, Language language) {
    const std::string problem = error.fromNotation ? cli::describe(language, error.notation, text_)
                                                   : format(language, error.message);
    if (error.column < 0) return problem;
    const std::string cell(row.cell(static_cast<std::size_t>(error.column)));
    return format(language, Message::ArgumentError,
                  {shown(header_.names[static_cast<std::size_t>(error.column)]), shown(cell), problem});
  }

  const BatchOptions& options_;
  Session& session_;
  table::Header header_;
  Language language_ = Language::English;
  Columns columns_;
  angle::CalculationResult result_;
  rt::Text text_;  // the last cell read, which an error's positions point into
};

std::string tableErrorText(const table::TableError& error, const Session& session) {
  using Kind = table::TableError::Kind;
  const std::string input = session.fileName(error.path, false);
  const std::string output = session.fileName(error.path, true);
  const std::string reason = systemReason(error.error);
  switch (error.kind) {
    case Kind::CannotRead: return session.say(Message::BatchCannotRead, {input, reason});
    case Kind::CannotWrite: return session.say(Message::BatchCannotWrite, {output, reason});
    case Kind::CannotWriteIn: return session.say(Message::BatchCannotWriteIn, {shownPath(error.path), reason});
    case Kind::OutputIsInput: return session.say(Message::BatchOutputIsInput, {output});
    case Kind::StdoutIsInput: return session.say(Message::BatchStdoutIsInput, {input});
    case Kind::EmptyTable: return session.say(Message::BatchEmptyTable, {input});
    case Kind::Utf16: return session.say(Message::BatchUtf16, {input});
    case Kind::NoConverter: {
      const table::platform::Wording& lacks = table::platform::kMissingConverter;
      return session.say(Message::BatchNoConverter,
                         {session.language() == Language::Chinese ? lacks.chinese : lacks.english});
    }
    case Kind::OutOfMemory: return session.say(Message::BatchOutOfMemory, {std::to_string(error.line)});
  }
  return {};
}

}  // namespace

int runBatch(const BatchOptions& options, Session& session) {
  const std::string prefix = session.say(Message::CommandPrefix, {"batch"});
  try {
    Batch batch(options, session);
    const table::TableFiles files{options.input, options.output, options.delimiter, options.encoding};
    const table::RunSummary summary = table::runRows(files, batch, session.err());
    return summary.failed == 0 ? kOk : kCannotCompute;
  } catch (const ColumnError& error) {
    return session.fail(kUsage, prefix + error.message);
  } catch (const table::TableError& error) {
    return session.fail(kUsage, prefix + tableErrorText(error, session));
  }
}

}  // namespace cli

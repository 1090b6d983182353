#pragma once
// What the table commands (batch, section) share on the command line: the table's
// options (FILE, -o, --ratio or --scales, --strike, the attitude column options,
// --delimiter, --encoding), their reading and their errors, and the words for a table that
// cannot be read or written.
#include <cstddef>
#include <string>
#include <vector>

#include "batch.h"
#include "ratio_options.h"
#include "session.h"
#include "table/row_engine.h"
#include "table/table_error.h"

namespace cli {

struct TableArguments {
  std::string delimiter, encoding;
  RatioOptions ratio;
  CLI::Option* fileOption = nullptr;
  CLI::Option* outputOption = nullptr;
};

// Adds the table's options to command, bound to options and arguments (which must outlive
// the parse). sectionColumn: whether --section-column is one of them.
void addTableOptions(CLI::App& command, const Session& session, BatchOptions& options,
                     TableArguments& arguments, bool sectionColumn);

// Reads what addTableOptions bound into options. Reports a bad value after prefix ("batch: ")
// and returns false.
bool readTableArguments(Session& session, const std::string& prefix, const TableArguments& arguments,
                        BatchOptions& options);

// A table command's rows as batch and section treat them alike: a row that is not UTF-8
// gets the message in its error cell (the last one appended) and on standard error, and a
// failed row or an unclosed quote is one line there. A command sets language_ to its
// table's when it reads the header.
class TableRows : public table::RowCommand {
 public:
  explicit TableRows(Session& session) : session_(session) {}

  void fault(table::Row& row, table::RowFault fault, std::vector<std::string>& cells,
             std::string& problem) override;
  void report(std::size_t line, const std::string& problem) override;
  void reportUnclosedQuote(std::size_t line) override;

 protected:
  Session& session_;
  Language language_ = Language::English;
};

// A table error in the session's words.
std::string tableErrorText(const table::TableError& error, const Session& session);

}  // namespace cli

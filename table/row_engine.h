#pragma once
// The run of a table command: reads a table (a file or standard input, UTF-8 or GB18030,
// any delimiter) row by row, hands each row to the command, and writes the same table,
// every byte of it as it came, with the command's cells appended to each row, to standard
// output or atomically to an output file. Memory stays flat whatever the table's size.
// The command says which columns it needs when it sees the header, and what to append to
// one row; the engine does the files, encodings, quoting, padding and progress.
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "encoding.h"
#include "header.h"
#include "table_reader.h"

namespace table {

struct TableFiles {
  std::string input;                 // a file, or "-" or empty for standard input
  std::string output;                // empty for standard output
  char delimiter = 0;                // 0: found from the header
  std::optional<Encoding> encoding;  // found from the bytes when not given
};

// One row as a command reads it, valid during the call it is handed to.
class Row {
 public:
  Row(const Record& record, Encoding encoding) : record_(record), encoding_(encoding) {}

  std::size_t line() const { return record_.line; }
  std::size_t size() const { return record_.cells.size(); }
  // The cell's value in UTF-8, unquoted; empty when the row has no such cell. Valid until
  // the next call.
  std::string_view cell(std::size_t column);

 private:
  const Record& record_;
  Encoding encoding_;
  std::string scratch_, converted_;
};

// What the engine finds wrong with a row before the command reads it.
enum class RowFault {
  NotUtf8,  // a row of a table read as UTF-8 is not
};

class RowCommand {
 public:
  virtual ~RowCommand() = default;

  // Reads the header; returns the names of the columns to append, in UTF-8. Throws
  // anything to stop the run before a byte is written.
  virtual std::vector<std::string> start(const Header& header) = 0;

  // Fills cells (as many as start named, UTF-8) with what to append to row. Returns
  // true when the row computed; false with problem saying why, in the words of the error
  // stream.
  virtual bool compute(Row& row, std::vector<std::string>& cells, std::string& problem) = 0;

  // The cells and problem for a row the engine does not hand to compute.
  virtual void fault(Row& row, RowFault fault, std::vector<std::string>& cells, std::string& problem) = 0;

  // A row that failed (problem from compute or fault), or one whose quote is still open
  // at the end of the input (nothing is appended: the cells would land inside the quote).
  virtual void report(std::size_t line, const std::string& problem) = 0;
  virtual void reportUnclosedQuote(std::size_t line) = 0;
};

struct RunSummary {
  std::size_t rows = 0;    // after the header
  std::size_t failed = 0;  // rows reported
};

// Runs command over files. progress: where a terminal shows the share of the input read,
// once the run has lasted a second (nothing when it is not a terminal's stream). Fails
// with TableError, or with what command's start throws; the output file then stays as it
// was.
RunSummary runRows(const TableFiles& files, RowCommand& command, std::ostream& progress);

}  // namespace table

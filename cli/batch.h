#pragma once
// `apparent-dip batch`: projects every attitude of a table onto a section. Reads a CSV
// or tab-separated table, finds its columns by their header names (Chinese or English)
// or as the options name them, and writes the same table, every byte of it as it came,
// with three cells appended to each row: the apparent dip in decimal degrees, as angle
// text, and the row's error. Streams: memory stays flat whatever the table's size.
#include <optional>
#include <string>

#include "session.h"
#include "table/encoding.h"

namespace cli {

struct BatchOptions {
  // What a column holds, and the option that names each, in the order of Role.
  enum class Role { DipDirection, Dip, Strike, Attitude, Section };
  static constexpr int kRoles = 5;
  static constexpr const char* kColumnOptions[kRoles] = {
      "--dip-direction-column", "--dip-column", "--strike-column", "--attitude-column",
      "--section-column"};

  std::optional<double> section;  // --section in degrees; a section column overrides it
  double ratio = 1;               // from --ratio or --scales
  bool strike = false;            // the dip-direction column, or the attitudes, hold strikes
  std::string input;              // a file, or "-" or empty for standard input
  std::string output;             // -o; empty for standard output
  char delimiter = 0;             // 0: found from the header line
  std::optional<table::Encoding> encoding;  // found from the bytes when not given
  // Columns named by option, by Role: a header name or a 1-based number; empty to find them.
  std::string columns[kRoles];
  const std::string& column(Role role) const { return columns[static_cast<int>(role)]; }
};

// Runs the batch from options.input to options.output (standard output when empty),
// writing the table's bytes straight to the file descriptor. Each row that does not
// compute gets one line on the session's error stream, and a terminal there shows the
// progress of a long run. Returns kOk when every row computed, kCannotCompute when some
// did not, kUsage for missing columns, an unreadable input or an unwritable output.
int runBatch(const BatchOptions& options, Session& session);

}  // namespace cli

#pragma once
// `apparent-dip batch`: projects every attitude of a table onto a section. Reads a CSV
// or tab-separated table, finds its columns by their header names (Chinese or English)
// or as the options name them, and writes the same table, every byte of it as it came,
// with three cells appended to each row: the apparent dip in decimal degrees, as angle
// text, and the row's error. Streams: memory stays flat whatever the table's size.
#include <optional>
#include <string>

#include "cli/encoding.h"
#include "runtime/text.h"

namespace cli {

struct BatchOptions {
  std::optional<rt::Text> section;  // --section; a section column overrides it per row
  double ratio = 1;                 // from --ratio or --scales
  bool strike = false;              // the dip-direction column or the attitudes hold strikes
  std::string input;                // a file, or "-" or empty for standard input
  std::string output;               // -o; empty for standard output
  char delimiter = 0;               // 0: found from the header line
  std::optional<Encoding> encoding;  // found from the bytes when not given
  // Columns named by option: a header name or a 1-based number; empty to find them.
  std::string dipDirectionColumn, dipColumn, strikeColumn, attitudeColumn, sectionColumn;
};

// Exit statuses, as grep's.
inline constexpr int kAllComputed = 0;
inline constexpr int kSomeRowsFailed = 1;
inline constexpr int kUsageOrInputError = 2;

// Runs the batch: the table from options.input to options.output, one line on standard
// error for each row that did not compute (and a progress line on a terminal). Returns
// kAllComputed, kSomeRowsFailed, or kUsageOrInputError for wrong usage, an unreadable
// input or an unwritable output (with its message on standard error).
int runBatch(const BatchOptions& options);

}  // namespace cli

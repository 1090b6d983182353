// The table reader: any bytes split into records whose texts and line ends put together
// give the input back, whose cells lie inside their record, separated by the delimiter;
// the same records whatever the block size and however the source hands the bytes over.
#include <cstdint>
#include <string>
#include <vector>

#include "table/table_reader.h"
#include "fuzz_input.h"

namespace {

using fuzz::require;

struct Read {
  std::string text, lineEnd;
  std::vector<std::string> values;
  std::size_t line;
  bool unclosedQuote;
  bool operator==(const Read&) const = default;
};

std::vector<Read> readAll(std::string_view input, char delimiter, std::size_t chunk, std::size_t block,
                          char* found) {
  table::MemorySource source(input, chunk);
  table::TableReader reader(source, delimiter, block);
  std::vector<Read> records;
  table::Record record;
  std::string scratch;
  std::string joined;
  while (reader.next(record)) {
    require(record.lineEnd.empty() || record.lineEnd == "\n" || record.lineEnd == "\r\n" ||
                record.lineEnd == "\r",
            "a line end is LF, CRLF or CR", std::string(record.lineEnd));
    require(!record.cells.empty(), "a record has a cell", std::string(record.text));
    std::size_t previousEnd = 0;
    Read read{std::string(record.text), std::string(record.lineEnd), {}, record.line, record.unclosedQuote};
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
      const table::Cell& cell = record.cells[i];
      require(cell.begin <= cell.end && cell.end <= record.text.size(), "a cell lies in its record",
              std::string(record.text));
      require(i == 0 ? cell.begin == 0
                     : cell.begin == previousEnd + 1 && record.text[previousEnd] == reader.delimiter(),
              "cells follow each other across one delimiter", std::string(record.text));
      previousEnd = cell.end;
      read.values.emplace_back(record.value(i, scratch));
    }
    require(previousEnd == record.text.size(), "the last cell ends the record", std::string(record.text));
    require(records.empty() || !records.back().unclosedQuote, "only the last record has an open quote",
            std::string(record.text));
    joined += record.text;
    joined += record.lineEnd;
    records.push_back(std::move(read));
  }
  require(joined == input, "the records give the input back", std::string(input));
  require(reader.consumed() == input.size(), "every byte is consumed", std::string(input));
  *found = reader.delimiter();
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the delimiter (or detection) and how the bytes are handed over.
  const std::uint8_t choice = data[0];
  const char delimiters[] = {0, ',', '\t', ';'};
  const char delimiter = delimiters[choice & 3];
  const std::size_t chunk = 1 + ((choice >> 2) & 7);
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  char whole = 0, pieces = 0;
  const auto expected = readAll(input, delimiter, input.size() + 1, 1 << 16, &whole);
  const auto chunked = readAll(input, delimiter, chunk, 16, &pieces);
  require(whole == pieces, "the same delimiter found in blocks", std::string(input));
  require(expected == chunked, "the same records whatever the blocks", std::string(input));
  return 0;
}

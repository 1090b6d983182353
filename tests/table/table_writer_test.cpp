/*
 * Tests the buffered table writer against a temporary file. written runs a callback on a writer
 * over the file's descriptor, flushes, and reads the bytes back. appendCell writes the delimiter
 * before its cell and quotes the cell only when it holds the active delimiter, a quote or a line
 * break. A write larger than a block keeps its place among short buffered writes.
 */
#include "table/table_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// What a writer on a temporary file wrote once flushed.
template <typename Write>
std::string written(char delimiter, Write write) {
  // The temporary file is removed once fclose closes it.
  std::FILE* file = std::tmpfile();
  {
    table::TableWriter writer(fileno(file), delimiter);
    write(writer);
    // Flushes inside the block, so every byte is in the file before the rewind.
    writer.flush();
  }
  std::string bytes;
  std::rewind(file);
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

TEST(TableWriter, quotes_an_appended_cell_only_when_it_must) {
  const struct {
    char delimiter;
    std::string cell, expected;
  } cases[] = {
      {',', "26.565051177078", ",26.565051177078"},
      {',', "26°33'54\"", ",\"26°33'54\"\"\""},
      {',', "a,b", ",\"a,b\""},
      {',', "a\tb", ",a\tb"},
      {'\t', "a\tb", "\t\"a\tb\""},
      {'\t', "a,b", "\ta,b"},
      {';', "x;y", ";\"x;y\""},
      {',', "line\nbreak", ",\"line\nbreak\""},
      {',', "", ","},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(written(c.delimiter, [&](table::TableWriter& w) { w.appendCell(c.cell); }), c.expected);
  }
}

TEST(TableWriter, keeps_the_order_of_short_and_long_writes) {
  // One block plus 10 bytes cannot fit in the buffer beside the short writes around it.
  const std::string longBytes(table::TableWriter::kBlockSize + 10, 'x');
  const std::string expected = "a" + longBytes + "b" + longBytes.substr(5) + "c";
  EXPECT_EQ(written(',',
                    [&](table::TableWriter& w) {
                      w.write("a");
                      w.write(longBytes);
                      w.write("b");
                      w.write(std::string_view(longBytes).substr(5));
                      w.write("c");
                    }),
            expected);
}

}  // namespace

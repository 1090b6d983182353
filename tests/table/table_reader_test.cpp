/*
 * Tests the CSV reader over an in-memory source handed out in small chunks, so every case also
 * runs with records, quotes and multibyte characters cut across chunk and block edges. readAll
 * drains a reader and copies each record's text, line end, line number, flag and cell values into
 * owned strings before asking for the next record. It also checks that the reader counts the whole
 * input as consumed. The tests cover splitting and re-joining, line ends, line numbers inside
 * quoted cells, unclosed quotes, delimiter detection from the first line, byte order marks and
 * GB18030 character boundaries.
 */
#include "table/table_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An owned copy of one record. line is the record's first line, counted from 1 as the line test
// shows.
struct ReadRecord {
  std::string text, lineEnd;
  std::vector<std::string> values;
  std::size_t line;
  bool unclosedQuote;
};

// Every record of input, read through blocks of blockSize handed over chunk bytes at a time.
std::vector<ReadRecord> readAll(std::string_view input, char delimiter = 0, std::size_t chunk = 1 << 20,
                                std::size_t blockSize = 1 << 20) {
  // chunk is how many bytes the source hands over per read. A delimiter of 0 has the reader find
  // it from the first line.
  table::MemorySource source(input, chunk);
  table::TableReader reader(source, delimiter, blockSize);
  std::vector<ReadRecord> records;
  table::Record record;
  // Passed to value for every cell; each returned value is copied at once.
  std::string scratch;
  while (reader.next(record)) {
    ReadRecord read{std::string(record.text), std::string(record.lineEnd), {}, record.line,
                    record.unclosedQuote};
    for (std::size_t i = 0; i < record.cells.size(); ++i)
      read.values.emplace_back(record.value(i, scratch));
    records.push_back(read);
  }
  // Every input byte must be counted, including a last line without a line end.
  EXPECT_EQ(reader.consumed(), input.size());
  return records;
}

TEST(TableReader, splits_records_and_cells_keeping_their_bytes) {
  const struct {
    const char* name;
    std::string input;
    std::vector<std::vector<std::string>> values;
    std::vector<std::string> lineEnds;
  } cases[] = {
      {"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {"\n", "\n"}},
      {"crlf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {"\r\n", "\r\n"}},
      {"lone cr", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}, {"\r", "\r"}},
      {"no last line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {"\n", ""}},
      {"empty cells", ",\n,,x\n", {{"", ""}, {"", "", "x"}}, {"\n", "\n"}},
      {"blank line", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {"\n", "\n", "\n"}},
      {"quoted delimiter", "\"a,b\",c\n", {{"a,b", "c"}}, {"\n"}},
      {"doubled quote", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}, {"\n"}},
      {"line breaks inside quotes", "\"1\n2\r\n3\",x\r\ny\r\n", {{"1\n2\r\n3", "x"}, {"y"}},
       {"\r\n", "\r\n"}},
      {"text after the closing quote", "\"ab\"cd,e\n", {{"abcd", "e"}}, {"\n"}},
      {"quote inside an unquoted cell", "a\"b,c\n", {{"a\"b", "c"}}, {"\n"}},
      {"empty quoted cell", "\"\",x\n", {{"", "x"}}, {"\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs with one large chunk, one byte at a time and three bytes at a time, so on
    // these short inputs edges fall at every position.
    for (const std::size_t chunk : {std::size_t{1} << 20, std::size_t{1}, std::size_t{3}}) {
      SCOPED_TRACE(chunk);
      // A block smaller than a record makes the reader grow its buffer.
      const auto records = readAll(c.input, ',', chunk, chunk == 1 ? 16 : 1 << 20);
      ASSERT_EQ(records.size(), c.values.size());
      std::string joined;
      for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].values, c.values[i]);
        EXPECT_EQ(records[i].lineEnd, c.lineEnds[i]);
        joined += records[i].text + records[i].lineEnd;
      }
      // Joining each record's text and line end must give back the input exactly, quotes included,
      // so no byte is dropped or changed.
      EXPECT_EQ(joined, c.input);
    }
  }
}

TEST(TableReader, counts_lines_inside_quoted_cells) {
  const auto records = readAll("h\n\"a\nb\nc\"\nx\r\n\"\r\n\"\ny\n");
  ASSERT_EQ(records.size(), 5u);
  const std::size_t lines[] = {1, 2, 5, 6, 8};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(records[i].line, lines[i]) << records[i].text;
}

TEST(TableReader, ends_an_unclosed_quote_at_the_end_of_the_input) {
  // The quote opened in the second record never closes, so the record runs to the end of the
  // input, keeps its inner line break and is flagged.
  const auto records = readAll("a,b\n1,\"2\n3");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_FALSE(records[0].unclosedQuote);
  EXPECT_TRUE(records[1].unclosedQuote);
  EXPECT_EQ(records[1].text, "1,\"2\n3");
  EXPECT_EQ(records[1].values, (std::vector<std::string>{"1", "2\n3"}));
}

// An empty input yields no records, not one empty record.
TEST(TableReader, reads_nothing_from_an_empty_input) { EXPECT_TRUE(readAll("").empty()); }

TEST(TableReader, finds_the_delimiter_in_the_first_line) {
  const struct {
    std::string input;
    char delimiter;
  } cases[] = {
      {"a,b,c\n1\t2\n", ','},
      {"a\tb\tc\n1,2\n", '\t'},
      {"a;b;c\n", ';'},
      {"\"x\ty\tz\",b\n", ','},  // the tabs are inside quotes
      {"a\tb,c\n", ','},         // a tie is a comma
      {"one\n", ','},
      {"\"a,\nb\"\tc\n", '\t'},  // a quoted line break is not the end of the line
      {"a\tb", '\t'},            // no line end at all
  };
  // As the cases show, only the first line counts, quoted text is ignored, and a tie goes to the
  // comma.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    for (const std::size_t chunk : {std::size_t{1} << 20, std::size_t{1}}) {
      table::MemorySource source(c.input, chunk);
      // Blocks of 16 bytes fed one byte at a time; the delimiter is known once the first record
      // has been read.
      table::TableReader reader(source, 0, 16);
      table::Record record;
      ASSERT_TRUE(reader.next(record));
      EXPECT_EQ(reader.delimiter(), c.delimiter);
    }
  }
}

TEST(TableReader, peeks_and_skips_a_byte_order_mark) {
  // A chunk size of 2 splits the three-byte mark across reads.
  const std::string input = "\xEF\xBB\xBFh\n1\n";
  table::MemorySource source(input, 2);
  table::TableReader reader(source);
  // peek returns leading bytes without consuming them. After skip(3), the next record starts at
  // "h", and consumed counts 3 skipped bytes plus "h\n": 3 + 2 = 5.
  EXPECT_EQ(reader.peek(4), "\xEF\xBB\xBFh");
  reader.skip(3);
  table::Record record;
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.text, "h");
  EXPECT_EQ(reader.consumed(), 5u);
}

}  // namespace

namespace {

TEST(TableReader, splits_gb18030_on_characters_across_block_edges) {
  // 東 is 0x96 0x7C in GB18030: its second byte is "|".
  const std::string input = "a|b\n\x96\x7C|1\r\n\x81\x30\x81\x30x|\x96\x7C\x96\x7C\n";
  for (const std::size_t chunk : {std::size_t{1} << 20, std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(chunk);
    table::MemorySource source(input, chunk);
    table::TableReader reader(source, '|', 16);
    // Must be called before reading, so the delimiter search steps over whole GB18030 characters.
    reader.splitGb18030();
    table::Record record;
    std::string scratch;
    std::vector<std::vector<std::string>> values;
    while (reader.next(record)) {
      values.emplace_back();
      for (std::size_t i = 0; i < record.cells.size(); ++i) values.back().emplace_back(record.value(i, scratch));
    }
    const std::vector<std::vector<std::string>> expected = {
        {"a", "b"}, {"\x96\x7C", "1"}, {"\x81\x30\x81\x30x", "\x96\x7C\x96\x7C"}};
    EXPECT_EQ(values, expected);
  }
}

TEST(TableReader, reads_a_stray_quote_in_the_header_as_an_ordinary_character) {
  // The header's quote sits mid-cell and opens no quoted section, so ';' is found and the header
  // splits into three cells. The row with "\"2" is never read.
  const std::string input = "site\"s;dip;x\nA;1;\"2\n";
  table::MemorySource source(input);
  table::TableReader reader(source);
  table::Record record;
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(reader.delimiter(), ';');
  EXPECT_EQ(record.cells.size(), 3u);
  EXPECT_EQ(record.text, "site\"s;dip;x");
}

}  // namespace

#include "table/encoding.h"
#include "table/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

TEST(Encoding, tells_the_encoding_from_the_whole_text) {
  const struct {
    std::string bytes;
    table::Encoding encoding;
  } cases[] = {
      {"", table::Encoding::Utf8},
      {"dip,strike\n", table::Encoding::Utf8},
      {"\xE5\x80\xBE\xE5\x90\x91", table::Encoding::Utf8},  // 倾向
      {"\xE5\x80\xBE\xE5", table::Encoding::Utf8},          // cut short at the end of a block
      {"\xEF\xBB\xBF" "a", table::Encoding::Utf8},
      {"\xC7\xE3\xCF\xF2", table::Encoding::Gb18030},  // 倾向 in GB18030
      {"\xC7\xE3", table::Encoding::Gb18030},
      {"\xC0\x80", table::Encoding::Gb18030},          // an overlong form is no UTF-8
      {"\xED\xA0\xB0\xA1", table::Encoding::Gb18030},  // nor a surrogate
      {"\xE5\x80" "a", table::Encoding::Gb18030},      // cut short before the end
      // UTF-8 but for a stray byte: still UTF-8, whose bad row then says so.
      {"\xE5\x80\xBE\xE5\x90\x91,dip\n\xB0" "a,1\n", table::Encoding::Utf8},
      // Neither UTF-8 nor GB18030 throughout: UTF-8, whose bad rows say so.
      {"dip,note\n45,\xE9,\n", table::Encoding::Utf8},
      {"\xED\xA0\x80", table::Encoding::Utf8},
      // Decodes as GB18030 throughout, with no UTF-8 character beside its bad bytes.
      {"dip,note\n45,\xB0" "a\n", table::Encoding::Gb18030},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(table::detectEncoding(c.bytes), c.encoding);
  }
}

TEST(Encoding, tallies_a_text_handed_over_in_blocks_as_a_whole) {
  // 倾向 in GB18030 and in UTF-8, each cut across two blocks.
  for (const auto& [first, second, expected] :
       {std::tuple{"a\xC7", "\xE3\xCF\xF2", table::Encoding::Gb18030},
        std::tuple{"a\xE5\x80", "\xBE\xE5\x90\x91", table::Encoding::Utf8}}) {
    SCOPED_TRACE(first);
    table::EncodingTally tally;
    tally.add(first);
    tally.add(second);
    EXPECT_EQ(tally.verdict(), expected);
  }
}

TEST(Encoding, measures_a_gb18030_character) {
  const struct {
    std::string bytes;
    std::size_t length;
  } cases[] = {
      {"a", 1},  {"\x96|", 2},  {"\xC7\xE3", 2}, {"\x81\x30\x81\x30", 4}, {"\x81\x30", 4},
      {"\x96,", 1}, {"\x80", 1}, {"\xFF\x40", 1}, {"\x81\x30\x20", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(table::gb18030Length(c.bytes), c.length);
  }
}

TEST(Encoding, converts_gb18030_both_ways) {
  try {
    table::gb18030ToUtf8("a");
  } catch (const table::NoConverter&) {
    GTEST_SKIP() << "this system cannot convert GB18030 (wine has no code page 54936)";
  }
  const struct {
    std::string gb18030, utf8;
  } cases[] = {
      {"\xC7\xE3\xCF\xF2,dip", "\xE5\x80\xBE\xE5\x90\x91,dip"},  // 倾向,dip
      {"\xA1\xE3", "\xC2\xB0"},                                  // °
      {"\xA1\xCF", "\xE2\x88\xA0"},                              // ∠
      {"\x81\x30\x81\x30", "\xC2\x80"},                          // a four-byte form
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(table::gb18030ToUtf8(c.gb18030), c.utf8);
    EXPECT_EQ(table::utf8ToGb18030(c.utf8), c.gb18030);
  }
  EXPECT_EQ(table::gb18030ToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(table::gb18030ToUtf8("a\xC7"), "a\xEF\xBF\xBD");
}

TEST(Encoding, finds_the_byte_order_mark_of_each_encoding) {
  EXPECT_EQ(table::byteOrderMark("\xEF\xBB\xBF" "a", table::Encoding::Utf8), "\xEF\xBB\xBF");
  EXPECT_EQ(table::byteOrderMark("\xEF\xBB" "a", table::Encoding::Utf8), "");
  EXPECT_EQ(table::byteOrderMark("\x84\x31\x95\x33" "a", table::Encoding::Gb18030), "\x84\x31\x95\x33");
  EXPECT_EQ(table::byteOrderMark("a", table::Encoding::Gb18030), "");
}

TEST(Encoding, reads_the_names_of_encodings) {
  table::Encoding encoding{};
  EXPECT_TRUE(table::encodingFromName("UTF-8", &encoding));
  EXPECT_EQ(encoding, table::Encoding::Utf8);
  EXPECT_TRUE(table::encodingFromName("gbk", &encoding));
  EXPECT_EQ(encoding, table::Encoding::Gb18030);
  EXPECT_FALSE(table::encodingFromName("latin1", &encoding));
}

TEST(Encoding, fails_when_the_system_cannot_convert) {
  std::string out = "kept";
  EXPECT_FALSE(table::platform::convert("NO-SUCH-ENCODING", "UTF-8", "abc", "?", out));
  EXPECT_EQ(out, "kept");
}

}  // namespace

/*
 * Checks the encoding helpers in cli/encoding.h. detectEncoding takes valid UTF-8 as UTF-8 and
 * anything else as GB18030, and a character cut off at the very end still counts as UTF-8.
 * utf8Length measures the valid UTF-8 at the start and reports a cut at the end, while isUtf8 asks
 * whether the whole input is valid. The GB18030 conversions must give back exactly the pairs
 * listed, byte-order marks are found per encoding, and encoding names are read.
 */
#include "cli/encoding.h"

#include <gtest/gtest.h>

namespace {

// The empty input counts as UTF-8. A character cut off by the end of the input is still UTF-8,
// while one cut before the end makes the input GB18030.
TEST(Encoding, takes_valid_utf8_as_utf8_and_anything_else_as_gb18030) {
  const struct {
    std::string bytes;
    cli::Encoding encoding;
  } cases[] = {
      {"", cli::Encoding::Utf8},
      {"dip,strike\n", cli::Encoding::Utf8},
      {"\xE5\x80\xBE\xE5\x90\x91", cli::Encoding::Utf8},  // 倾向
      {"\xE5\x80\xBE\xE5", cli::Encoding::Utf8},          // cut short at the end of a block
      {"\xEF\xBB\xBF" "a", cli::Encoding::Utf8},
      {"\xC7\xE3\xCF\xF2", cli::Encoding::Gb18030},  // 倾向 in GB18030
      {"\xC7\xE3", cli::Encoding::Gb18030},
      {"\xC0\x80", cli::Encoding::Gb18030},          // an overlong form is no UTF-8
      {"\xED\xA0\x80", cli::Encoding::Gb18030},      // nor a surrogate
      {"\xE5\x80" "a", cli::Encoding::Gb18030},      // cut short before the end
  };
  // The trace prints the bytes, so the failing case can be told apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(cli::detectEncoding(c.bytes), c.encoding);
  }
}

// "a\xE5\x80" gives a length of 1 with cutShort true, yet isUtf8 is false. Only "whole" needs
// every byte to be complete UTF-8.
TEST(Encoding, measures_the_valid_utf8_at_the_start) {
  const struct {
    std::string bytes;
    std::size_t length;
    bool cutShort, whole;
  } cases[] = {
      {"", 0, false, true},
      {"a\xE5\x80\xBE", 4, false, true},
      {"a\xE5\x80", 1, true, false},           // a character cut by the end
      {"a\xC7\xE3" "b", 1, false, false},       // GB18030
      {"a\xE5\x80" "b\xE5", 1, false, false},  // cut before the end, then cut again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The flag starts as the opposite of the expected value, so the check shows that utf8Length
    // sets it in both directions.
    bool cutShort = !c.cutShort;
    EXPECT_EQ(cli::utf8Length(c.bytes, &cutShort), c.length);
    EXPECT_EQ(cutShort, c.cutShort);
    EXPECT_EQ(cli::isUtf8(c.bytes), c.whole);
  }
}

TEST(Encoding, converts_gb18030_both_ways) {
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
    EXPECT_EQ(cli::gb18030ToUtf8(c.gb18030), c.utf8);
    EXPECT_EQ(cli::utf8ToGb18030(c.utf8), c.gb18030);
  }
  // A byte with no GB18030 meaning, and a lead byte with nothing after it, each become U+FFFD (EF
  // BF BD) while the text around them is kept.
  EXPECT_EQ(cli::gb18030ToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(cli::gb18030ToUtf8("a\xC7"), "a\xEF\xBF\xBD");
}

TEST(Encoding, finds_the_byte_order_mark_of_each_encoding) {
  EXPECT_EQ(cli::byteOrderMark("\xEF\xBB\xBF" "a", cli::Encoding::Utf8), "\xEF\xBB\xBF");
  // A mark is reported only when all of its bytes are there; otherwise the result is empty.
  EXPECT_EQ(cli::byteOrderMark("\xEF\xBB" "a", cli::Encoding::Utf8), "");
  EXPECT_EQ(cli::byteOrderMark("\x84\x31\x95\x33" "a", cli::Encoding::Gb18030), "\x84\x31\x95\x33");
  EXPECT_EQ(cli::byteOrderMark("a", cli::Encoding::Gb18030), "");
}

TEST(Encoding, reads_the_names_of_encodings) {
  cli::Encoding encoding{};
  EXPECT_TRUE(cli::encodingFromName("UTF-8", &encoding));
  EXPECT_EQ(encoding, cli::Encoding::Utf8);
  EXPECT_TRUE(cli::encodingFromName("gbk", &encoding));
  EXPECT_EQ(encoding, cli::Encoding::Gb18030);
  // An unknown name returns false.
  EXPECT_FALSE(cli::encodingFromName("latin1", &encoding));
}

}  // namespace

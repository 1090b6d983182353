#include "runtime/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/text.h"

namespace {

TEST(Utf8, decodes_each_valid_character_and_nothing_else) {
  const struct {
    std::string bytes;
    char32_t codePoint;
    std::size_t length;  // 0: no character starts here
    bool cutShort;
  } cases[] = {
      {"a", U'a', 1, false},
      {"\xC2\xB0", U'°', 2, false},
      {"\xE5\x80\xBE", U'倾', 3, false},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, false},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, false},
      {"\xC0\xB1", 0, 0, false},          // "1" written long
      {"\xE0\x80\xB1", 0, 0, false},      // and longer
      {"\xF0\x80\x80\xB1", 0, 0, false},  // and longer still
      {"\xED\xA0\x80", 0, 0, false},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0, false},  // past U+10FFFF
      {"\x80", 0, 0, false},              // a lone continuation byte
      {"\xFF", 0, 0, false},
      {"\xE5\x80" "a", 0, 0, false},      // cut short before the end
      {"\xE5\x80", 0, 0, true},           // cut short by the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    bool cutShort = !c.cutShort;
    const rt::Utf8Char decoded = rt::decodeUtf8(c.bytes, &cutShort);
    EXPECT_EQ(decoded.length, c.length);
    if (c.length > 0) {
      EXPECT_EQ(decoded.codePoint, c.codePoint);
    }
    EXPECT_EQ(cutShort, c.cutShort);
  }
}

TEST(Utf8, measures_the_valid_utf8_at_the_start) {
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
      {"12\xC0\xB0", 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    bool cutShort = !c.cutShort;
    EXPECT_EQ(rt::utf8Length(c.bytes, &cutShort), c.length);
    EXPECT_EQ(cutShort, c.cutShort);
    EXPECT_EQ(rt::isUtf8(c.bytes), c.whole);
  }
}

TEST(Utf8, reads_each_byte_of_an_overlong_form_as_a_replacement_character) {
  EXPECT_EQ(rt::fromUtf8("\xC0\xB1\xC0\xB2\xC0\xB0"), std::u16string(6, u'\uFFFD'));
  EXPECT_EQ(rt::fromUtf8("a\xED\xA0\x80" "b"), u"a\uFFFD\uFFFD\uFFFDb");
  EXPECT_EQ(rt::fromUtf8("\xF0\x9F\x98\x80"), u"\U0001F600");
}

}  // namespace

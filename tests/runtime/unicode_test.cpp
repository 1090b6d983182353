/*
 * Checks grapheme cluster breaking against every line of Unicode's break test file, plus unpaired
 * surrogates, and checks which code points count as hidden and how they are named. Each test line
 * is parsed into UTF-16 text and the expected cluster ends, then graphemeEnd is called repeatedly
 * from each end to the next and the ends it finds are compared.
 */
#include "runtime/unicode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every line of Unicode's own break test: "÷ 0020 × 0308 ÷", a break or none between
// code points, checked cluster by cluster.
TEST(Graphemes, break_where_the_unicode_test_file_breaks) {
  std::ifstream file(UNICODE_GRAPHEME_TEST);
  ASSERT_TRUE(file) << UNICODE_GRAPHEME_TEST;
  std::string line;
  int lines = 0;
  while (std::getline(file, line)) {
    // Drops the trailing comment, and blank lines are then skipped.
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    SCOPED_TRACE(line);
    std::u16string text;
    std::vector<std::size_t> expected;  // the ends of the clusters, in UTF-16 units
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      if (word == "÷") {
        // The leading ÷ comes before any text and is skipped, so expected holds only the ends of
        // the clusters.
        if (!text.empty()) expected.push_back(text.size());
      } else if (word != "×") {
        const auto c = static_cast<char32_t>(std::stoul(word, nullptr, 16));
        // Code points above U+FFFF become surrogate pairs; U+1F600 gives 0xF600, so D800+0x3D =
        // D83D and DC00+0x200 = DE00.
        if (c >= 0x10000) {
          text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
          text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
          text += static_cast<char16_t>(c);
        }
      }
    }
    std::vector<std::size_t> ends;
    // Each call must return more than i, or this loop would not advance.
    for (std::size_t i = 0; i < text.size(); i = ends.back()) ends.push_back(rt::graphemeEnd(text, i));
    EXPECT_EQ(ends, expected);
    ++lines;
  }
  // Requiring over 600 lines keeps an empty or wrong file from passing with no checks.
  EXPECT_GT(lines, 600);
}

TEST(Graphemes, take_an_unpaired_surrogate_as_a_character_of_its_own) {
  // Neither surrogate has its partner next to it, so each surrogate and the a are clusters of one
  // unit.
  const std::u16string text = u"\xD83D" u"a\xDE00";
  EXPECT_EQ(rt::graphemeEnd(text, 0), 1u);
  EXPECT_EQ(rt::graphemeEnd(text, 1), 2u);
  EXPECT_EQ(rt::graphemeEnd(text, 2), 3u);
}

TEST(HiddenCharacters, are_the_invisible_and_the_odd_spaces_but_not_the_ideographic_space) {
  const struct {
    char32_t c;
    bool hidden;
  } cases[] = {
      {U'a', false},     {U' ', false},     {U'\u3000', false}, {U'三', false},
      {U'\u00E9', false}, {U'\U0001F600', false}, {U'\u05D0', false},
      {U'\t', true},     {U'\x1B', true},   {U'\x7F', true},    {U'\u0085', true},
      {U'\u00A0', true}, {U'\u00AD', true}, {U'\u200B', true},  {U'\u200D', true},
      {U'\u200F', true}, {U'\u202E', true}, {U'\u2028', true},  {U'\u2029', true},
      {U'\u2066', true}, {U'\uFEFF', true}, {U'\u3164', true},  {U'\u115F', true},
      {0xD800, true},    {U'\U000E0041', true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::codePointName(c.c));
    EXPECT_EQ(rt::isHiddenCharacter(c.c), c.hidden);
  }
}

TEST(HiddenCharacters, are_named_by_at_least_four_hex_digits) {
  // Names are upper-case hex padded to four digits, inside angle brackets; five digits are kept
  // whole.
  EXPECT_EQ(rt::codePointName(0xA), "⟨U+000A⟩");
  EXPECT_EQ(rt::codePointName(0x202E), "⟨U+202E⟩");
  EXPECT_EQ(rt::codePointName(0xE0041), "⟨U+E0041⟩");
}

}  // namespace

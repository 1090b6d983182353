/*
 * Checks cli/messages.h: the message language is chosen from the locale variables, message
 * templates are filled, every notation fault is described in both languages, and shown() turns
 * text into one printable line, cut to 60 characters.
 */
#include "cli/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cli::Language;

// The cases show LC_ALL taking precedence over LC_MESSAGES, and LC_MESSAGES over LANG. A value
// that is set but empty is passed over. Values starting "zh" give Chinese, and "C", an English
// locale or "z" give English.
TEST(Messages, take_the_language_from_the_first_locale_variable_set) {
  const struct {
    const char *lcAll, *lcMessages, *lang;
    Language expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
      {nullptr, nullptr, "zh_TW.Big5", Language::Chinese},
      {nullptr, nullptr, "en_US.UTF-8", Language::English},
      {"C", nullptr, "zh_CN.UTF-8", Language::English},
      {"", nullptr, "zh_CN.UTF-8", Language::Chinese},  // set but empty counts as unset
      {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", Language::Chinese},
      {"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::English},
      {nullptr, nullptr, "z", Language::English},
  };
  for (const auto& c : cases) {
    // "-" in the trace marks a variable that is not set.
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") +
                 " " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(cli::languageOf(c.lcAll, c.lcMessages, c.lang), c.expected);
  }
}

TEST(Messages, fill_their_places_and_drop_the_unfilled) {
  EXPECT_EQ(cli::format(Language::English, cli::Message::ArgumentError, {"dip", "x", "not a number"}),
            "dip \"x\": not a number");
  EXPECT_EQ(cli::format(Language::Chinese, cli::Message::ArgumentError, {"倾角", "x", "不是数"}),
            "倾角“x”：不是数");
  // Places without an argument are filled with nothing, so the quotes stay empty and the text
  // after the colon is dropped.
  EXPECT_EQ(cli::format(Language::English, cli::Message::ArgumentError, {"dip"}), "dip \"\": ");
}

TEST(Messages, describe_every_notation_fault_in_both_languages_with_its_part) {
  using angle::NotationFault;
  const std::u16string_view text = u"N30E/45QQ";
  // Offset 7 and length 2 mark "QQ" in the text; the fault is replaced on each pass of the loop.
  const angle::NotationError part{NotationFault::None, 7, 2};  // "QQ"
  // The loop steps through the integer values from Empty to QuadrantAcrossStrike. Each value must
  // give a non-empty English and Chinese text, and the two must differ.
  for (int f = static_cast<int>(NotationFault::Empty);
       f <= static_cast<int>(NotationFault::QuadrantAcrossStrike); ++f) {
    SCOPED_TRACE(f);
    angle::NotationError error = part;
    error.fault = static_cast<NotationFault>(f);
    const std::string english = cli::describe(Language::English, error, text);
    const std::string chinese = cli::describe(Language::Chinese, error, text);
    EXPECT_FALSE(english.empty());
    EXPECT_FALSE(chinese.empty());
    EXPECT_NE(english, chinese);
  }
  const angle::NotationError ignored{NotationFault::TextAfterSeconds, 7, 2};
  EXPECT_EQ(cli::describe(Language::English, ignored, text), "\"QQ\" after the seconds mark would be ignored");
  EXPECT_EQ(cli::describe(Language::Chinese, ignored, text), "秒号后的“QQ”会被忽略");
}

// Control characters, line and paragraph separators, the no-break space, and bidirectional and
// zero-width marks are each shown as ⟨U+XXXX⟩ so a message stays on one line. Each byte that is
// not valid UTF-8 becomes U+FFFD.
TEST(Messages, name_hidden_characters_to_keep_one_line) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"1\n2", "1⟨U+000A⟩2"},
      {"a\tb\rc", "a⟨U+0009⟩b⟨U+000D⟩c"},
      {std::string("\x00\x1f\x7f", 3), "⟨U+0000⟩⟨U+001F⟩⟨U+007F⟩"},
      {"x\u2028y\u0085z", "x⟨U+2028⟩y⟨U+0085⟩z"},
      {"30\u00A05 \u3000", "30⟨U+00A0⟩5 \u3000"},  // the ideographic space is seen
      {"\u202E54\u200B", "⟨U+202E⟩54⟨U+200B⟩"},
      {"\xff\xc0\x80", "\uFFFD\uFFFD\uFFFD"},  // not UTF-8
      {"倾角°∠", "倾角°∠"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(cli::shown(c.text), c.shown);
  }
}

// The limit is 60 characters, not bytes. 61 ASCII characters become 60 plus "…", and 70 three-byte
// Chinese characters are cut after the 60th character, so no character is split.
TEST(Messages, shorten_long_texts_between_characters) {
  EXPECT_EQ(cli::shown("30d15'"), "30d15'");
  EXPECT_EQ(cli::shown(std::string(60, 'x')), std::string(60, 'x'));
  EXPECT_EQ(cli::shown(std::string(61, 'x')), std::string(60, 'x') + "…");
  std::string chinese;
  for (int i = 0; i < 70; ++i) chinese += "倾";
  std::string expected;
  for (int i = 0; i < 60; ++i) expected += "倾";
  EXPECT_EQ(cli::shown(chinese), expected + "…");
}

}  // namespace

// How an error message quotes the user's text: at whole characters, isolated from the
// message's direction, hidden characters named, and the field's caption kept whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "form/error_report.h"

namespace {

using rt::Text;

// What the quote holds: the shown text between the direction isolates, and the cut mark.
Text quote(const Text& shown, bool cut = false) {
  // U+2068 and U+2069 open and close a first-strong isolate, so right-to-left text inside cannot
  // reorder the message around it. The cut mark sits after the isolate, inside the closing quote.
  return u"“\u2068" + shown + u"\u2069" + (cut ? u"…”" : u"”");
}

Text repeated(const Text& text, int times) {
  Text out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// With no line break, rfind gives npos and npos + 1 wraps to 0, so the whole message is returned.
Text lastLine(const Text& message) { return message.substr(message.rfind(u'\n') + 1); }

// The kind and the field are fixed, so only the quoted text differs between the messages being
// compared.
form::ErrorReport reportOf(const Text& text) {
  return {rt::ErrorKind::TypeMismatch, "Text5", u"岩层倾角", text};
}

TEST(ErrorMessage, puts_the_caption_on_its_own_line_and_the_quoted_text_below) {
  const Text message = form::errorMessage(reportOf(u"30dd"));
  // rfind from position 0 can match only at the start, so this checks what the message begins
  // with.
  EXPECT_EQ(message.rfind(u"类型不匹配：", 0), 0u);
  EXPECT_TRUE(message.ends_with(u"\n\n出错的输入：岩层倾角\n" + quote(u"30dd"))) << rt::toUtf8(message);
}

TEST(ErrorMessage, names_no_input_without_a_caption) {
  // With an empty caption the message has neither the input line nor an opening quote.
  const Text message = form::errorMessage({rt::ErrorKind::Undefined, "", u"", u""});
  EXPECT_EQ(message.find(u"出错的输入"), Text::npos);
  EXPECT_EQ(message.find(u'“'), Text::npos);
}

TEST(ErrorMessage, quotes_the_text_at_whole_characters_and_names_hidden_ones) {
  const Text a39(39, u'a');
  // Three emoji and two U+200D take 2+1+2+1+2 = 8 UTF-16 units but form one character.
  const Text family = u"👨\u200D👩\u200D👧";  // one character of 8 units
  const Text flag = u"🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F";
  // Length counts user-perceived characters: a surrogate pair, a letter with its accent, or a
  // named hidden character each counts as one. So 41 copies of e+U+0301 keep 40 pairs. A character
  // that alone runs too long, such as a followed by 400 marks, is dropped whole, leaving an empty
  // quote with the cut mark.
  const struct {
    const char* name;
    Text text;
    Text expected;  // the message's last line
  } cases[] = {
      {"plain text", u"30dd", quote(u"30dd")},
      {"empty text", u"", quote(u"")},
      {"forty characters, whole", Text(40, u'7'), quote(Text(40, u'7'))},
      {"forty-one characters, cut at forty", Text(41, u'7'), quote(Text(40, u'7'), true)},
      {"a surrogate pair at the cut stays whole", a39 + u"😀b", quote(a39 + u"😀", true)},
      {"a letter and its accent count as one", repeated(u"e\u0301", 41),
       quote(repeated(u"e\u0301", 40), true)},
      {"an emoji joined by zero-width joiners is one character", family + u"30", quote(family + u"30")},
      {"a subdivision flag keeps its tags", flag, quote(flag)},
      {"Chinese and the ideographic space as they are", u"三十\u3000度", quote(u"三十\u3000度")},
      {"a right-to-left override named", u"\u202E03d", quote(u"⟨U+202E⟩03d")},
      {"a no-break space named", u"3\u00A00", quote(u"3⟨U+00A0⟩0")},
      {"a right-to-left mark named", u"30\u200F", quote(u"30⟨U+200F⟩")},
      {"a zero-width space and joiner named", u"3\u200B0\u200D", quote(u"3⟨U+200B⟩0⟨U+200D⟩")},
      {"a byte-order mark and a soft hyphen named", u"3\uFEFF0\u00AD", quote(u"3⟨U+FEFF⟩0⟨U+00AD⟩")},
      {"a pasted line break named", u"30\r\n45", quote(u"30⟨U+000D⟩⟨U+000A⟩45")},
      {"a tab, an escape and DEL named", u"1\t2\x1b\x7f", quote(u"1⟨U+0009⟩2⟨U+001B⟩⟨U+007F⟩")},
      {"a C1 control named", u"30\u0085", quote(u"30⟨U+0085⟩")},
      {"line and paragraph separators named", u"3\u20280\u2029", quote(u"3⟨U+2028⟩0⟨U+2029⟩")},
      {"a broken surrogate pair named", Text(1, char16_t(0xD83D)) + u"30" + Text(1, char16_t(0xDE00)),
       quote(u"⟨U+D83D⟩30⟨U+DE00⟩")},
      {"a blank Hangul filler named", u"30\u3164", quote(u"30⟨U+3164⟩")},
      {"a named character counts as one", Text(41, u'\u00A0'), quote(repeated(u"⟨U+00A0⟩", 40), true)},
      {"right-to-left letters kept inside the isolates", u"30 אב", quote(u"30 אב")},
      {"markup kept as text", u"<b>30</b>", quote(u"<b>30</b>")},
      {"a pile of combining marks is cut before it", u"a" + Text(400, u'\u0301'), quote(u"", true)},
  };
  // lines counts line breaks. Each message must have as many as the one for plain x, so even a
  // named U+000A adds no line.
  const auto lines = [](const Text& message) { return std::count(message.begin(), message.end(), u'\n'); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Text message = form::errorMessage(reportOf(c.text));
    EXPECT_EQ(lastLine(message), c.expected) << rt::toUtf8(lastLine(message));
    // Nothing the user pasted breaks the message into more lines.
    EXPECT_EQ(lines(message), lines(form::errorMessage(reportOf(u"x"))));
  }
}

TEST(ErrorMessage, summary_is_the_first_line) {
  const Text message = form::errorMessage(reportOf(u"1e"));
  // summaryOf returns the text before the first line break, or all of a text that has none.
  EXPECT_EQ(form::summaryOf(message), u"类型不匹配：输入的内容不是有效的数字或角度。");
  EXPECT_EQ(form::summaryOf(u"one line"), u"one line");
}

}  // namespace

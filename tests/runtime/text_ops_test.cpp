/*
 * Checks the text runtime's case folding, its one-based substrings with their range errors, and
 * conversion between UTF-8 and UTF-16.
 */
#include "runtime/text_ops.h"
#include "support/float_flags.h"

namespace {

using rt::ErrorKind;
using rt::Text;

TEST(FoldCase, folds_ascii_and_full_width_capitals_only) {
  EXPECT_EQ(rt::foldCase(u'D'), u'd');
  EXPECT_EQ(rt::foldCase(u'd'), u'd');
  // Full-width D folds to full-width d, while the accented capital on the last line is left as it
  // is.
  EXPECT_EQ(rt::foldCase(u'\uFF24'), u'\uFF44');
  EXPECT_EQ(rt::foldCase(u'\uFF44'), u'\uFF44');
  EXPECT_EQ(rt::foldCase(u'\''), u'\'');
  EXPECT_EQ(rt::foldCase(u'\u00C4'), u'\u00C4');
}

TEST(Substring, cuts_by_one_based_start_and_length) {
  const Text text = u"30d15'20\"";
  EXPECT_EQ(rt::leftPart(text, 2), u"30");
  EXPECT_EQ(rt::leftPart(text, 0), u"");
  EXPECT_EQ(rt::leftPart(text, 100), text);
  EXPECT_EQ(rt::substring(text, 4, 2), u"15");
  // The text has nine UTF-16 units, so start 9 gives only the closing quote and start 10 is past
  // the end.
  EXPECT_EQ(rt::substring(text, 9, 2), u"\"");
  EXPECT_EQ(rt::substring(text, 10, 2), u"");
  EXPECT_EQ(rt::substring(text, 30000, 2), u"");
  EXPECT_EQ(rt::substring(text, 1, 0), u"");
}

TEST(Substring, rejects_negative_lengths_and_starts_before_one) {
  EXPECT_RT_ERROR(rt::leftPart(u"abc", -1), ErrorKind::InvalidArgument);
  EXPECT_RT_ERROR(rt::substring(u"abc", 1, -4), ErrorKind::InvalidArgument);
  // A start of 0 is rejected, since starts are one-based.
  EXPECT_RT_ERROR(rt::substring(u"abc", 0, 1), ErrorKind::InvalidArgument);
}

TEST(Text, converts_between_utf8_and_utf16) {
  const Text text = u"岩层倾角 30\u00B0 \U0001F600";
  EXPECT_EQ(rt::fromUtf8(rt::toUtf8(text)), text);
  // A lone surrogate cannot be encoded, so it becomes U+FFFD, the replacement character, in UTF-8.
  EXPECT_EQ(rt::toUtf8(Text(1, u'\xD800')), "\xEF\xBF\xBD");
  EXPECT_TRUE(rt::isEmpty(u""));
  EXPECT_FALSE(rt::isEmpty(u" "));
}

}  // namespace

/*
 * Tests the runtime's conversions between text and numbers. textToDouble and textToSingle read
 * plain, signed, exponent and full-width forms between Unicode blanks, and they fail with
 * TypeMismatch or Overflow. displayText, singleToText and wholeToText write values back as text,
 * and the tests check that what they write reads back. Random texts and bit patterns, from fixed
 * seeds, compare the reader with strtod and exercise the round trips. Narrowing to 16 bits,
 * isBlank and writesZero are covered too, and some tests require checkedFlags to be 0 after the
 * conversions.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "runtime/convert.h"
#include "support/float_flags.h"

namespace {

using rt::ErrorKind;
using rt::Text;

class Convert : public CleanFloatFlags {};

// Blanks may surround the number. A sign, leading zeros, a bare point on either side of the digits
// and a signed exponent are all accepted. Full-width digits, sign and point read like their ASCII
// forms.
TEST_F(Convert, reads_numbers_in_every_accepted_form) {
  const struct {
    Text text;
    double expected;
  } cases[] = {
      {u"0", 0},
      {u"30.5", 30.5},
      {u"  -12.25\t", -12.25},
      {u"+7", 7},
      {u"5.", 5},
      {u".5", 0.5},
      {u"1E3", 1000},
      {u"1e-3", 0.001},
      {u"2.5E+2", 250},
      {u"00015", 15},
      {u"\u3000\uFF13\uFF10\uFF0E\uFF15\u3000", 30.5},  // full-width 30.5 between ideographic spaces
      {u"\uFF0D\uFF11\uFF12", -12},                      // full-width minus 12
      {u"\uFF0B1e2", 100},
      {u"9.26131855109E-14", 9.26131855109E-14},
      {u"1.7976931348623157E+308", std::numeric_limits<double>::max()},
      {u"1e-400", 0},  // below the smallest double: zero, not an error
      {u"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.text));
    EXPECT_EQ(rt::textToDouble(c.text), c.expected);
    // Even the underflowing 1e-400 and the smallest subnormal must leave checkedFlags at 0.
    EXPECT_EQ(checkedFlags(), 0);
  }
}

// Every plain decimal reads to the correctly rounded double, as strtod gives it: short
// ones (the quick path) and long ones alike.
TEST_F(Convert, reads_decimals_correctly_rounded) {
  // The fixed seed makes the same 200000 texts on every run, so a failure repeats.
  std::mt19937_64 random(20261213);
  for (int n = 0; n < 200000; ++n) {
    const int intLength = static_cast<int>(random() % 12);
    // Odd n allow up to 23 fraction digits, so with up to 11 integer digits a text can hold 34
    // digits. Even n stay under 12 fraction digits.
    int fractionLength = static_cast<int>(random() % (n % 2 ? 24 : 12));
    // An empty text is no number, so one fraction digit is forced, giving a text such as ".7" or
    // "-.7".
    if (intLength == 0 && fractionLength == 0) fractionLength = 1;
    std::string text = random() % 4 == 0 ? "-" : "";
    for (int k = 0; k < intLength; ++k) text += static_cast<char>('0' + random() % 10);
    if (fractionLength > 0) text += '.';
    for (int k = 0; k < fractionLength; ++k) text += static_cast<char>('0' + random() % 10);
    SCOPED_TRACE(text);
    const double expected = std::strtod(text.c_str(), nullptr);
    const double got = rt::textToDouble(Text(text.begin(), text.end()));
    // Comparing bit patterns also tells -0 from +0, which == would treat as equal.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected));
  }
  EXPECT_EQ(checkedFlags(), 0);
  // 2^53 + 1 lies halfway between 2^53 and 2^53 + 2, and of those two 2^53 has the even mantissa.
  EXPECT_EQ(rt::textToDouble(u"9007199254740993"), 9007199254740992.0);  // 2^53 + 1, ties to even
  EXPECT_EQ(rt::textToDouble(u"0.1"), 0.1);
  EXPECT_EQ(rt::textToDouble(u"123456789012345678.9"), 123456789012345678.9);
  // A written negative zero keeps its sign bit, even though it compares equal to 0.
  EXPECT_TRUE(std::signbit(rt::textToDouble(u"-0")));
  EXPECT_TRUE(std::signbit(rt::textToDouble(u"-0.000")));
}

TEST_F(Convert, rejects_texts_that_are_no_number) {
  // Both readers must give TypeMismatch, not a value or Overflow. This covers hex and &H forms,
  // infinities, a comma as the decimal point, a degree sign, a full-width e next to full-width
  // digits, and an embedded NUL (built with an explicit length so it is not cut off).
  const Text cases[] = {u"", u" ", u"\u3000", u"abc", u"1a", u"30d", u"1,5", u"1.2.3", u"--1",
                        u"+", u".", u"1e", u"1e+", u"e5", u"inf", u"nan", u"Infinity",
                        u"0x10", u"&H10", u"1 2", u"30\u00B0", u"\uFF11\uFF45\uFF12",  // full-width e
                        Text(u"1\0", 2)};
  for (const auto& text : cases) {
    SCOPED_TRACE(rt::toUtf8(text));
    EXPECT_RT_ERROR(rt::textToDouble(text), ErrorKind::TypeMismatch);
    EXPECT_RT_ERROR(rt::textToSingle(text), ErrorKind::TypeMismatch);
  }
}

TEST_F(Convert, reports_overflow_beyond_the_range) {
  EXPECT_RT_ERROR(rt::textToDouble(u"1E+400"), ErrorKind::Overflow);
  EXPECT_RT_ERROR(rt::textToDouble(u"-1.8e308"), ErrorKind::Overflow);
  // An exponent too long for any integer type still gives Overflow rather than a value.
  EXPECT_RT_ERROR(rt::textToDouble(u"1e99999999999999999999"), ErrorKind::Overflow);
  EXPECT_RT_ERROR(rt::textToSingle(u"1E+39"), ErrorKind::Overflow);
  EXPECT_RT_ERROR(rt::textToSingle(u"-3.5e38"), ErrorKind::Overflow);
  // 3.4e38 is just under the largest float, so it still fits; 1e-50 reads as 0 rather than as an
  // error.
  EXPECT_EQ(rt::textToSingle(u"3.4e38"), 3.4e38f);
  EXPECT_EQ(rt::textToSingle(u"1e-50"), 0.0f);
}

TEST_F(Convert, reads_singles_correctly_rounded) {
  EXPECT_EQ(rt::textToSingle(u"0.2"), 0.2f);
  EXPECT_EQ(rt::textToSingle(u"5000"), 5000.0f);
  EXPECT_EQ(rt::textToSingle(u"1.6666666"), 5.0f / 3.0f);
}

// 100000 zeros ending in 7 read as 7. With a leading point the text stands for 7 × 10^-100000,
// which underflows to 0 without an error.
TEST_F(Convert, reads_a_long_text_of_digits) {
  Text text(100000, u'0');
  text.back() = u'7';
  EXPECT_EQ(rt::textToDouble(text), 7);
  text.insert(text.begin(), u'.');
  EXPECT_EQ(rt::textToDouble(text), 0);
}

// At most 15 significant digits are shown, and trailing zeros are dropped, so 29.999999999999996
// shows as 30. Below 0.0001, and from 1e15 up, the exponent form with at least two exponent digits
// is used: 0.00001 becomes 1E-05.
TEST_F(Convert, writes_display_text_with_at_most_fifteen_digits) {
  const struct {
    double value;
    Text expected;
  } cases[] = {
      {0, u"0"},
      {-0.0, u"0"},
      {60, u"60"},
      {-30, u"-30"},
      {30.5, u"30.5"},
      {0.1, u"0.1"},
      {26.565051177077986, u"26.565051177078"},
      {29.999999999999996, u"30"},
      {1.0 / 3.0, u"0.333333333333333"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-05"},
      {9.261318551090001e-14, u"9.26131855109E-14"},
      {123456789012345, u"123456789012345"},
      {1e15, u"1E+15"},
      {-1.5e300, u"-1.5E+300"},
      {std::numeric_limits<double>::max(), u"1.79769313486231E+308"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(rt::displayText(c.value), c.expected);
  }
}

// Fifteen digits round the largest doubles up past the double range; found by fuzzing.
TEST_F(Convert, reads_back_the_display_text_of_the_largest_doubles) {
  const double max = std::numeric_limits<double>::max();
  // Rounded to 15 digits, the largest double would exceed the range. The earlier case shows it
  // written as 1.79769313486231E+308 instead. Each value here must read back without Overflow and
  // show the same text again.
  for (const double value : {max, -max, std::nextafter(max, 0.0), 1.797693134862315e308,
                             1.7976931348623149e308, 1.79769313486231e308}) {
    SCOPED_TRACE(value);
    const Text shown = rt::displayText(value);
    double read = 0;
    ASSERT_NO_THROW(read = rt::textToDouble(shown)) << rt::toUtf8(shown);
    EXPECT_EQ(rt::displayText(read), shown);
  }
}

TEST_F(Convert, reads_back_every_display_text_to_the_number_it_shows) {
  std::mt19937_64 random(20261213);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_real_distribution<double> angles(-360.0, 360.0);
  for (int i = 0; i < 200000; ++i) {
    // Even i take any bit pattern, reaching subnormals and huge exponents; odd i take angles
    // between -360 and 360. Infinities and NaNs are skipped.
    double value = i % 2 ? angles(random) : std::bit_cast<double>(bits(random));
    if (!std::isfinite(value)) continue;
    const Text shown = rt::displayText(value);
    const double read = rt::textToDouble(shown);
    ASSERT_EQ(rt::displayText(read), shown) << value;
    // Half a unit in the 15th digit is at most 5e-15 of the value, so 1e-14 leaves room for that
    // rounding plus the reading.
    ASSERT_LE(std::fabs(read - value), std::fabs(value) * 1e-14) << value;
  }
}

TEST_F(Convert, writes_shortest_single_text_that_reads_back) {
  const struct {
    float value;
    Text expected;
  } cases[] = {
      {5.0f, u"5"}, {2.5f, u"2.5"}, {0.2f, u"0.2"}, {5.0f / 3.0f, u"1.6666666"},
      {-5.0f, u"-5"}, {0.0f, u"0"}, {100000.0f, u"100000"}, {1e20f, u"1E+20"},
      {std::numeric_limits<float>::infinity(), u"1.#INF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(rt::singleToText(c.value), c.expected);
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 100000; ++i) {
    const float value = std::bit_cast<float>(bits(random));
    if (!std::isfinite(value)) continue;
    // The round trip must hold for every finite float, subnormals included.
    ASSERT_EQ(rt::textToSingle(rt::singleToText(value)), value) << value;
  }
}

TEST_F(Convert, writes_whole_numbers_in_plain_digits) {
  EXPECT_EQ(rt::wholeToText(0), u"0");
  EXPECT_EQ(rt::wholeToText(-0.0), u"0");
  EXPECT_EQ(rt::wholeToText(59), u"59");
  EXPECT_EQ(rt::wholeToText(-12), u"-12");
  // 1e20 comes out in full digits, not in the exponent form displayText uses.
  EXPECT_EQ(rt::wholeToText(1e20), u"100000000000000000000");
}

// Values must lie in -32768..32767; toInt16, add16 and sub16 report Overflow instead of wrapping.
TEST_F(Convert, narrows_to_sixteen_bits_or_overflows) {
  EXPECT_EQ(rt::toInt16(32767), 32767);
  EXPECT_EQ(rt::toInt16(-32768), -32768);
  EXPECT_RT_ERROR(rt::toInt16(32768), ErrorKind::Overflow);
  EXPECT_RT_ERROR(rt::toInt16(-32769), ErrorKind::Overflow);
  EXPECT_EQ(rt::add16(32766, 1), 32767);
  EXPECT_RT_ERROR(rt::add16(32767, 1), ErrorKind::Overflow);
  EXPECT_EQ(rt::sub16(3, 7), -4);
  EXPECT_RT_ERROR(rt::sub16(-32768, 1), ErrorKind::Overflow);
}

// Text copied from a web page or a word processor carries no-break and fixed-width spaces.
TEST_F(Convert, takes_every_unicode_space_separator_as_a_blank) {
  const char16_t spaces[] = {u' ',      u'\t',     u'\u00A0', u'\u1680', u'\u2000', u'\u2001',
                             u'\u2002', u'\u2003', u'\u2004', u'\u2005', u'\u2006', u'\u2007',
                             u'\u2008', u'\u2009', u'\u200A', u'\u202F', u'\u205F', u'\u3000'};
  for (const char16_t space : spaces) {
    SCOPED_TRACE(static_cast<int>(space));
    EXPECT_TRUE(rt::isBlank(space));
    // One blank before the number and two after are accepted.
    EXPECT_EQ(rt::textToDouble(Text(1, space) + u"30" + Text(2, space)), 30);
    EXPECT_EQ(rt::textToSingle(Text{u'-', u'2', u'.', u'5', space}), -2.5f);
    // Blanks go around a number, never inside it, and are no number by themselves.
    EXPECT_RT_ERROR(rt::textToDouble(Text{u'3', space, u'0'}), ErrorKind::TypeMismatch);
    EXPECT_RT_ERROR(rt::textToDouble(Text(1, space)), ErrorKind::TypeMismatch);
  }
}

// Invisible characters that are not spaces still make a text no number.
TEST_F(Convert, refuses_invisible_characters_that_are_no_space) {
  // These are zero-width characters, direction marks, a word joiner, a byte-order mark, a soft
  // hyphen, U+180E and line breaks. None counts as a blank, so even one trailing after the digits
  // makes the text no number.
  const char16_t invisible[] = {u'\u200B', u'\u200C', u'\u200D', u'\u200E', u'\u200F',
                                u'\u2060', u'\uFEFF', u'\u00AD', u'\u180E', u'\n',
                                u'\r',     u'\u0085', u'\u2028', u'\u2029'};
  for (const char16_t c : invisible) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_FALSE(rt::isBlank(c));
    EXPECT_RT_ERROR(rt::textToDouble(Text{u'3', u'0', c}), ErrorKind::TypeMismatch);
  }
}

// A zero written as such, against a number that reads as zero for being too small.
TEST_F(Convert, tells_a_written_zero_from_a_vanishing_number) {
  // writesZero is true only when every digit written is 0, whatever the exponent. So " 0E+99 "
  // counts, while 1e-400 and 10E-400 only vanish when read.
  const struct {
    Text text;
    bool zero;
  } cases[] = {
      {u"0", true},          {u"-0.000", true},   {u" 0E+99 ", true},  {u"\uFF10", true},
      {u".0e-5", true},      {u"1e-400", false},  {u"-1E-46", false},  {u"0.0001e-999", false},
      {u"\uFF11e-50", false}, {u"10E-400", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.text));
    EXPECT_EQ(rt::writesZero(c.text), c.zero);
  }
}

}  // namespace

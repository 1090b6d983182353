#include "angle/module1.h"
#include "support/float_flags.h"

namespace {

using rt::ErrorKind;
using rt::Text;

class DmsToDegrees : public CleanFloatFlags {
 protected:
  static double degrees(const Text& text) { return rt::variantToDouble(Module1::DmsToDegrees(text)); }
};

TEST_F(DmsToDegrees, reads_degrees_minutes_and_seconds) {
  const struct {
    Text text;
    double expected;
  } cases[] = {
      {u"", 0},
      {u"0d00'00\"", 0},
      {u"d", 0},
      {u"30.5", 30.5},
      {u"120d", 120},
      {u"30d15'20\"", 30.255555555555556},
      {u"12d30'15\"", 12.504166666666666},
      {u"30d15'", 30.25},
      {u"30D15'", 30.25},
      {u"30d15", 30.25},
      {u"30d5", 30.083333333333332},
      {u"30d125", 30.2},        // two characters after the mark
      {u"30d15xyz", 30.25},
      {u"30d15\"", 30.25},      // a seconds mark without a minutes mark is ignored
      {u"30d15'20", 30.255555555555556},
      {u"30d15'20.5", 30.255555555555556},
      {u"30d15'20.5\"", 30.255694444444444},
      {u"30d15'20\"xyz", 30.255555555555556},
      {u"30d15.5'", 30.258333333333333},
      {u"30d'20\"", 30.005555555555556},
      {u"d15'", 0.25},
      {u" 30 d 15 ' 20 \"", 30.255555555555556},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.text));
    EXPECT_EQ(degrees(c.text), c.expected);
    EXPECT_EQ(checkedFlags(), 0);
  }
}

TEST_F(DmsToDegrees, accepts_the_marks_an_input_method_types) {
  const Text cases[] = {
      u"30\uFF4415\u201920\u201D",        // full-width d, right single and double quotes
      u"30\uFF2415\u201820\u201C",        // full-width D, left quotes
      u"30d15\u203220\u2033",             // prime and double prime
      u"\uFF13\uFF10\uFF4415\uFF0720\uFF02",  // full-width digits, apostrophe and quote
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(rt::toUtf8(text));
    EXPECT_EQ(degrees(text), 30.255555555555556);
  }
}

TEST_F(DmsToDegrees, applies_a_leading_minus_to_the_whole_angle) {
  EXPECT_EQ(degrees(u"-30d15'"), -30.25);
  EXPECT_EQ(degrees(u"-0d30'"), -0.5);
  EXPECT_EQ(degrees(u" -30d15'20\""), -30.255555555555556);
  EXPECT_EQ(degrees(u"\uFF0D12d30'"), -12.5);
  EXPECT_EQ(degrees(u"-30.5"), -30.5);
}

TEST_F(DmsToDegrees, rejects_what_it_cannot_read) {
  const struct {
    Text text;
    ErrorKind expected;
  } cases[] = {
      {u"30d5\"", ErrorKind::TypeMismatch},       // the mark is among the two characters taken
      {u"30dd", ErrorKind::TypeMismatch},
      {u"30'15", ErrorKind::TypeMismatch},
      {u"30\u00B015'20\"", ErrorKind::TypeMismatch},  // the written form is not read back
      {u"30\u00B00'0\"", ErrorKind::TypeMismatch},
      {u"abc", ErrorKind::TypeMismatch},
      {u"   ", ErrorKind::TypeMismatch},
      {u"15'30d", ErrorKind::InvalidArgument},
      {u"30d15\"20'", ErrorKind::InvalidArgument},
      {u"'d", ErrorKind::InvalidArgument},
      {u"1e400", ErrorKind::Overflow},
      {u"1.797e308d1e308'", ErrorKind::Overflow},  // the sum leaves the double range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.text));
    EXPECT_RT_ERROR(degrees(c.text), c.expected);
    rt::clearFloatFlags();
  }
}

TEST_F(DmsToDegrees, overflows_on_marks_past_the_sixteen_bit_range) {
  EXPECT_EQ(degrees(Text(32765, u'0') + u"d"), 0);                         // mark at 32766
  EXPECT_RT_ERROR(degrees(Text(32766, u'0') + u"d"), ErrorKind::Overflow);  // a + 1 leaves the range
  EXPECT_RT_ERROR(degrees(Text(40000, u'0') + u"d"), ErrorKind::Overflow);
  // Both later marks are searched even when unused, so a far one overflows too.
  EXPECT_RT_ERROR(degrees(u"1d2" + Text(40000, u'x') + u"'"), ErrorKind::Overflow);
  EXPECT_RT_ERROR(degrees(u"1d2" + Text(40000, u'x') + u"\""), ErrorKind::Overflow);
}

TEST_F(DmsToDegrees, reads_or_rejects_very_long_texts) {
  EXPECT_EQ(degrees(Text(100000, u'0') + u"1"), 1);
  EXPECT_RT_ERROR(degrees(Text(100000, u'x')), ErrorKind::TypeMismatch);
  EXPECT_RT_ERROR(degrees(Text(100000, u'd')), ErrorKind::TypeMismatch);
}

TEST_F(DmsToDegrees, takes_no_break_and_thin_spaces_as_blanks) {
  const struct {
    Text text;
    double expected;
  } cases[] = {
      {u"30\u00A0", 30},                        // a no-break space after the number
      {u"\u00A0-30d15'", -30.25},               // before the leading minus
      {u"30d\u202F15'\u200A20\"", 30.255555555555556},  // around the minutes and seconds
      {u"\u2003\u3000120\u2009", 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.text));
    EXPECT_EQ(degrees(c.text), c.expected);
  }
}

}  // namespace

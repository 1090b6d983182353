/*
 * Tests angle::scaleRatio, which divides the horizontal scale by the vertical one in single
 * precision, from floats or from texts, and also tests radiansToDegrees. A zero scale is
 * ZeroScale. A text that reads as nonzero but becomes 0 or infinite as a float is Underflow or
 * Overflow. The optional Input pointer names the scale to blame and is set to None on success.
 */
#include "angle/section.h"
#include "support/float_flags.h"

namespace {

using rt::ErrorKind;

class Section : public CleanFloatFlags {};

// Compared exactly in float, e.g. 5000/3000 against 5.0f/3.0f; 1e-30f/1e30f underflows to 0 and is
// returned, not refused.
TEST_F(Section, divides_the_horizontal_scale_by_the_vertical_in_single_precision) {
  const struct {
    float vertical, horizontal, ratio;
  } cases[] = {
      {1000, 5000, 5}, {2000, 5000, 2.5f}, {1000, 3000, 3}, {5000, 1000, 0.2f},
      {3000, 5000, 5.0f / 3.0f}, {-1000, 5000, -5}, {1e-10f, 1e-30f, 1e-20f},
      {1e30f, 1e-30f, 0},  // a quotient too small for a single is a ratio of 0, as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.horizontal << " / " << c.vertical);
    // Seeded with Dip, so the check below proves success writes None.
    angle::Input culprit = angle::Input::Dip;
    EXPECT_EQ(angle::scaleRatio(c.horizontal, c.vertical, &culprit), c.ratio);
    EXPECT_EQ(culprit, angle::Input::None);
  }
}

// 1E-45 becomes the smallest float for both scales, so their ratio is exactly 1.
TEST_F(Section, reads_the_scales_from_their_texts) {
  const struct {
    rt::Text vertical, horizontal;
    float ratio;
  } cases[] = {
      {u"1000", u"5000", 5}, {u" 2000 ", u"\uFF15\uFF10\uFF10\uFF10", 2.5f},
      {u"1E-45", u"1E-45", 1}, {u"3000", u"5000", 5.0f / 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.horizontal) + " / " + rt::toUtf8(c.vertical));
    EXPECT_EQ(angle::scaleRatio(c.horizontal, c.vertical), c.ratio);
  }
}

// Either scale at 0 has no ratio; a scale written as a tiny number is not called 0.
TEST_F(Section, rejects_a_zero_or_vanishing_scale_and_names_it) {
  using angle::Input;
  const struct {
    rt::Text vertical, horizontal;
    ErrorKind kind;
    Input culprit;
  } cases[] = {
      {u"0", u"5000", ErrorKind::ZeroScale, Input::VerticalScale},
      {u"1000", u"0", ErrorKind::ZeroScale, Input::HorizontalScale},
      {u"0", u"0", ErrorKind::ZeroScale, Input::HorizontalScale},  // the horizontal one first
      {u"-0.000", u"5000", ErrorKind::ZeroScale, Input::VerticalScale},
      {u"0E+99", u"5000", ErrorKind::ZeroScale, Input::VerticalScale},
      {u"1e-46", u"5000", ErrorKind::Underflow, Input::VerticalScale},
      {u"1000", u"1E-46", ErrorKind::Underflow, Input::HorizontalScale},
      {u"1000", u"-0.00001e-41", ErrorKind::Underflow, Input::HorizontalScale},
      {u"1E-400", u"5000", ErrorKind::Underflow, Input::VerticalScale},  // below even a double
      {u"abc", u"0", ErrorKind::ZeroScale, Input::HorizontalScale},
      {u"0", u"abc", ErrorKind::TypeMismatch, Input::HorizontalScale},
      {u"1000", u"1E+39", ErrorKind::Overflow, Input::HorizontalScale},
      {u"1E-10", u"1E+30", ErrorKind::Overflow, Input::VerticalScale},  // the quotient
  };
  // The horizontal text is judged first: a 0 there is reported even when the vertical text is
  // unreadable. 1e-46 rounds to float 0, yet its text is not zero, so it is Underflow.
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.horizontal) + " / " + rt::toUtf8(c.vertical));
    Input culprit = Input::None;
    EXPECT_RT_ERROR(angle::scaleRatio(c.horizontal, c.vertical, &culprit), c.kind);
    EXPECT_EQ(culprit, c.culprit);
    rt::clearFloatFlags();
  }
}

// With a zero given as a float, including -0.0f, the vertical one is blamed only when the
// horizontal is nonzero. 1e30f/1e-10f overflows the float and blames the vertical scale.
TEST_F(Section, rejects_zero_scales_given_as_numbers) {
  angle::Input culprit = angle::Input::None;
  EXPECT_RT_ERROR(angle::scaleRatio(5000, 0, &culprit), ErrorKind::ZeroScale);
  EXPECT_EQ(culprit, angle::Input::VerticalScale);
  EXPECT_RT_ERROR(angle::scaleRatio(0, 1000, &culprit), ErrorKind::ZeroScale);
  EXPECT_EQ(culprit, angle::Input::HorizontalScale);
  EXPECT_RT_ERROR(angle::scaleRatio(0, 0), ErrorKind::ZeroScale);
  EXPECT_RT_ERROR(angle::scaleRatio(-0.0f, 1000), ErrorKind::ZeroScale);
  EXPECT_EQ(checkedFlags(), 0);  // refused before any division
  EXPECT_RT_ERROR(angle::scaleRatio(1e30f, 1e-10f, &culprit), ErrorKind::Overflow);
  EXPECT_EQ(culprit, angle::Input::VerticalScale);
}

TEST_F(Section, turns_radians_into_degrees_with_the_short_pi) {
  // Same checks as the calculation tests, reached here through angle/section.h.
  EXPECT_EQ(angle::radiansToDegrees(0), 0);
  EXPECT_EQ(angle::radiansToDegrees(3.14159265358979), 180);
  EXPECT_GT(angle::radiansToDegrees(3.141592653589793), 180);  // full pi over the short one
}

}  // namespace

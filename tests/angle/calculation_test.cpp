/*
 * Tests angle::calculate, which reads the four CalculationTexts (ratio, dip direction, dip,
 * section) and returns the degree and DMS texts the window shows, and also tests radiansToDegrees.
 * On failure it raises an rt error of some ErrorKind. Through the optional Input pointer it names
 * the field to blame, or None when only the inputs together make the case undefined.
 */
#include "angle/calculation.h"

#include "support/float_flags.h"

namespace {

using angle::Input;
using rt::ErrorKind;

class Calculation : public CleanFloatFlags {};

// The degree text keeps at most 15 significant digits and switches to E notation for tiny values.
// The DMS text rounds to whole seconds, so 4.57e-09 prints as 0°0'0". Sections 180 apart (60 and
// 240) flip the sign.
TEST_F(Calculation, gives_the_texts_the_window_shows) {
  const struct {
    angle::CalculationTexts texts;
    rt::Text degrees, dms;
  } cases[] = {
      {{u"1", u"120", u"45", u"60"}, u"26.565051177078", u"26°33'54\""},
      {{u"1", u"120", u"45", u"240"}, u"-26.5650511770779", u"-26°33'54\""},
      {{u"", u"120", u"45", u"60"}, u"26.565051177078", u"26°33'54\""},  // empty ratio is 1
      {{u"5", u"30d15'20\"", u"45", u"30"}, u"78.6899579240717", u"78°41'24\""},
      // Near the undefined case the answer is real and kept.
      {{u"1", u"120", u"89.999", u"30"}, u"4.57459054770636E-09", u"0°0'0\""},
      {{u"1", u"120", u"90", u"31"}, u"89.9999999999948", u"90°0'0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.texts.dipDirection + u" " + c.texts.dip + u" " + c.texts.section));
    const auto result = angle::calculate(c.texts);
    EXPECT_EQ(result.degrees, c.degrees);
    EXPECT_EQ(result.dms, c.dms);
    EXPECT_EQ(checkedFlags(), 0);
  }
}

// A dip of 90 in any written form (-90, 270, 90d0'0"), with the section 90 from the dip direction,
// is Undefined whatever the ratio.
TEST_F(Calculation, refuses_a_vertical_stratum_in_a_section_along_its_strike) {
  const angle::CalculationTexts cases[] = {
      {u"1", u"120", u"90", u"30"},        {u"1", u"200", u"90", u"290"},
      {u"1", u"120", u"90d0'0\"", u"30"},  {u"1", u"120", u"-90", u"30"},
      {u"1", u"120", u"270", u"210"},      {u"2.5", u"120", u"90", u"30"},
      {u"1", u"30d20'", u"90", u"120d20'"},  // thirds of a degree do not add up exactly
  };
  for (const auto& texts : cases) {
    SCOPED_TRACE(rt::toUtf8(texts.dipDirection + u" " + texts.dip + u" " + texts.section));
    // Seeded with Ratio, so the check below proves calculate overwrites it with None.
    Input culprit = Input::Ratio;
    EXPECT_RT_ERROR(angle::calculate(texts, &culprit), ErrorKind::Undefined);
    EXPECT_EQ(culprit, Input::None);
    // Clears the flags the raised error left, so the next case starts clean.
    rt::clearFloatFlags();
  }
}

// Text that does not read is TypeMismatch, marks out of order are InvalidArgument, and a number
// beyond double is Overflow. The ratio, dip direction, dip and section cases each blame their own
// field.
TEST_F(Calculation, blames_the_input_that_caused_the_error) {
  const struct {
    angle::CalculationTexts texts;
    ErrorKind kind;
    Input culprit;
  } cases[] = {
      {{u"abc", u"120", u"45", u"60"}, ErrorKind::TypeMismatch, Input::Ratio},
      {{u"1", u"30dd", u"45", u"60"}, ErrorKind::TypeMismatch, Input::DipDirection},
      {{u"1", u"120", u"15'30d", u"60"}, ErrorKind::InvalidArgument, Input::Dip},
      {{u"1", u"120", u"45", u"1e400"}, ErrorKind::Overflow, Input::Section},
      // Numbers that read but cannot turn into radians are their own field's fault.
      {{u"1", u"120", u"1e308", u"60"}, ErrorKind::Overflow, Input::Dip},
      {{u"1", u"-1e308", u"45", u"60"}, ErrorKind::Overflow, Input::DipDirection},
      {{u"1e308", u"120", u"80", u"120"}, ErrorKind::Overflow, Input::Ratio},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.texts.ratio + u" " + c.texts.dipDirection + u" " + c.texts.dip +
                            u" " + c.texts.section));
    Input culprit = Input::None;
    EXPECT_RT_ERROR(angle::calculate(c.texts, &culprit), c.kind);
    EXPECT_EQ(culprit, c.culprit);
    rt::clearFloatFlags();
  }
}

TEST_F(Calculation, turns_radians_into_degrees_with_the_short_pi) {
  EXPECT_EQ(angle::radiansToDegrees(0), 0);
  // 3.14159265358979 maps to exactly 180, so this is the pi the conversion divides by.
  EXPECT_EQ(angle::radiansToDegrees(3.14159265358979), 180);
  EXPECT_GT(angle::radiansToDegrees(3.141592653589793), 180);  // full pi over the short one
}

}  // namespace

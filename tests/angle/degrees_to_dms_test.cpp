/*
 * Tests Module1::DegreesToDms, which writes an angle as whole degrees, whole minutes and seconds
 * rounded to a whole number, with ° ' " marks and a leading minus for negatives. Rounding carries
 * upward, so 60 seconds become a minute and 60 minutes a degree: 89.99999 prints as 90°0'0".
 */
#include "angle/module1.h"
#include "support/float_flags.h"

namespace {

using rt::Text;

class DegreesToDms : public CleanFloatFlags {};

TEST_F(DegreesToDms, writes_whole_degrees_minutes_and_rounded_seconds) {
  const struct {
    double angle;
    Text expected;
  } cases[] = {
      {0, u"0°0'0\""},
      {45, u"45°0'0\""},
      {0.5, u"0°30'0\""},
      {30.25, u"30°15'0\""},
      {30.1, u"30°6'0\""},
      {30.255555555555556, u"30°15'20\""},
      {12.504166666666666, u"12°30'15\""},
      {12.345678, u"12°20'44\""},
      {7.123, u"7°7'23\""},
      {0.0002777777777777778, u"0°0'1\""},
      {-12.5, u"-12°30'0\""},
      {-12.504166666666666, u"-12°30'15\""},
      {-30.255555555555556, u"-30°15'20\""},
      {-7.123, u"-7°7'23\""},
      {1e20, u"100000000000000000000°0'0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(rt::variantToText(Module1::DegreesToDms(c.angle)), c.expected);
    EXPECT_EQ(checkedFlags(), 0);
  }
}

// 30.2 has no exact double; it belongs in this test because its seconds round to 60, which must
// carry into 12'.
TEST_F(DegreesToDms, carries_sixty_seconds_and_sixty_minutes) {
  const struct {
    double angle;
    Text expected;
  } cases[] = {
      {30.2, u"30°12'0\""},
      {89.99999, u"90°0'0\""},
      {-30.2, u"-30°12'0\""},
      {-89.99999, u"-90°0'0\""},
      {0.9999999, u"1°0'0\""},
      {-0.9999999, u"-1°0'0\""},
      {29.999999999999996, u"30°0'0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(rt::variantToText(Module1::DegreesToDms(c.angle)), c.expected);
  }
}

// A minus is printed only when something nonzero is printed: -0.5 keeps it despite 0 whole
// degrees, while -1e-9 and -0.0 round to all zeros and drop it.
TEST_F(DegreesToDms, signs_angles_between_minus_one_and_zero_unless_all_zero) {
  EXPECT_EQ(rt::variantToText(Module1::DegreesToDms(-0.5)), u"-0°30'0\"");
  EXPECT_EQ(rt::variantToText(Module1::DegreesToDms(-0.0002777777777777778)), u"-0°0'1\"");
  EXPECT_EQ(rt::variantToText(Module1::DegreesToDms(-1e-9)), u"0°0'0\"");
  EXPECT_EQ(rt::variantToText(Module1::DegreesToDms(-0.0)), u"0°0'0\"");
}

}  // namespace

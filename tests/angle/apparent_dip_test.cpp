#include <cmath>

#include "angle/module1.h"
#include "support/float_flags.h"

namespace {

using rt::ErrorKind;

class ApparentDip : public CleanFloatFlags {
 protected:
  static double radians(double A, double B, double C, double X) {
    return rt::variantToDouble(Module1::ApparentDip(A, B, C, X));
  }
  // As the window turns the result into degrees.
  static double degrees(double A, double B, double C, double X) {
    return radians(A, B, C, X) * 180.0 / Module1::kPi;
  }
};

// Equal to ten significant digits (or exactly, for zero).
::testing::AssertionResult sameTo10Digits(double actual, double expected) {
  const double tolerance = expected == 0 ? 0 : std::fabs(expected) * 5e-10;
  if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

TEST_F(ApparentDip, steepens_the_dip_seen_in_the_section) {
  const struct {
    double A, B, C, X, radians, degrees;
  } cases[] = {
      {30, 45, 30, 1, 0.7853981634, 45},
      {30, 45, 30, 2, 1.107148718, 63.43494882},
      {30, 45, 90, 1, 0.463647609, 26.56505118},
      {30, 45, 150, 1, -0.463647609, -26.56505118},
      {200, 40, 20, 1, -0.6981317008, -40},
      {120, 30, 75, 2.5, 0.7956029535, 45.5846914},
      {0, 60, 0, 0.5, 0.7137243789, 40.89339465},
      {30.5, 35.25, 300.75, 1.5, 0.0046254902, 0.2650210666},
      {45, 0, 10, 3, 0, 0},
      {30, 45, 30, 0, 0, 0},
      {30, 135, 30, 1, -0.7853981634, -45},
      {350, 45, 20, 1, 0.7137243789, 40.89339465},
      {-10, 45, 20, 1, 0.7137243789, 40.89339465},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.A << ", " << c.B << ", " << c.C << ", " << c.X);
    EXPECT_TRUE(sameTo10Digits(radians(c.A, c.B, c.C, c.X), c.radians));
    EXPECT_TRUE(sameTo10Digits(degrees(c.A, c.B, c.C, c.X), c.degrees));
    EXPECT_EQ(checkedFlags(), 0);
  }
}

TEST_F(ApparentDip, shows_the_short_pi_in_its_last_digits) {
  // At right angles the cosine is not exactly zero.
  EXPECT_NEAR(degrees(0, 45, 90, 1), 9.26e-14, 0.005e-14);
  // A vertical dip stays finite.
  EXPECT_NEAR(degrees(30, 90, 30, 1), 90, 1e-13);
  EXPECT_EQ(degrees(30, 90, 90, 1), 89.99999999999991);
  EXPECT_EQ(degrees(30, 90, 30, 2), 90.00000000000006);
  EXPECT_EQ(degrees(30, 45, 30, 1), 45);
}

TEST_F(ApparentDip, raises_the_float_error_when_a_step_overflows) {
  EXPECT_RT_ERROR(radians(30, 90, 30, 1e300), ErrorKind::Overflow);  // K * T * X
  rt::clearFloatFlags();
  EXPECT_RT_ERROR(radians(1e308, 45, 30, 1), ErrorKind::Overflow);   // A * pi
  rt::clearFloatFlags();
  // The cosine of an infinite difference sets the invalid flag; the next check sees it.
  EXPECT_RT_ERROR(radians(HUGE_VAL, 45, 30, 1), ErrorKind::InvalidOperation);
}

}  // namespace

#include "angle/section.h"
#include "support/float_flags.h"

namespace {

using rt::ErrorKind;

class Section : public CleanFloatFlags {};

TEST_F(Section, divides_the_horizontal_scale_by_the_vertical_in_single_precision) {
  const struct {
    float vertical, horizontal, ratio;
  } cases[] = {
      {1000, 5000, 5}, {2000, 5000, 2.5f}, {1000, 3000, 3}, {5000, 1000, 0.2f},
      {3000, 5000, 5.0f / 3.0f}, {1000, 0, 0}, {-1000, 5000, -5}, {1e-10f, 1e-30f, 1e-20f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.horizontal << " / " << c.vertical);
    EXPECT_EQ(angle::scaleRatio(c.horizontal, c.vertical), c.ratio);
  }
}

TEST_F(Section, rejects_ratios_it_cannot_hold) {
  EXPECT_RT_ERROR(angle::scaleRatio(5000, 0), ErrorKind::DivisionByZero);
  rt::clearFloatFlags();
  EXPECT_RT_ERROR(angle::scaleRatio(0, 0), ErrorKind::InvalidOperation);
  rt::clearFloatFlags();
  EXPECT_RT_ERROR(angle::scaleRatio(1e30f, 1e-10f), ErrorKind::Overflow);
}

}  // namespace

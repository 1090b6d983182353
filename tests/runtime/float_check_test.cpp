#include <cfenv>
#include <cmath>

#include "runtime/float_check.h"
#include "support/float_flags.h"

namespace {

using rt::ErrorKind;

// Operands come through volatiles so that the compiler cannot fold the operations.
volatile double zero = 0.0, one = 1.0, huge = 1e300, tiny = 1e-300;

class FloatCheck : public CleanFloatFlags {};

TEST_F(FloatCheck, raises_the_error_of_the_flag_the_operation_set) {
  EXPECT_RT_ERROR(rt::checked(one / zero), ErrorKind::DivisionByZero);
  rt::clearFloatFlags();
  EXPECT_RT_ERROR(rt::checked(zero / zero), ErrorKind::InvalidOperation);
  rt::clearFloatFlags();
  EXPECT_RT_ERROR(rt::checked(huge * huge), ErrorKind::Overflow);
}

TEST_F(FloatCheck, ignores_underflow_and_inexact_results) {
  EXPECT_EQ(rt::checked(tiny * tiny), 0.0);
  EXPECT_EQ(rt::checked(one / 3.0), 1.0 / 3.0);
}

TEST_F(FloatCheck, keeps_a_flag_until_it_is_cleared) {
  const double infinite = one / zero;  // unchecked, as a runtime routine would leave it
  EXPECT_RT_ERROR(rt::checked(one + one), ErrorKind::DivisionByZero);
  rt::clearFloatFlags();
  EXPECT_EQ(rt::checked(one + one), 2.0);
  EXPECT_TRUE(std::isinf(infinite));
}

TEST_F(FloatCheck, clears_every_flag) {
  volatile double results[] = {one / zero, zero / zero, huge * huge, tiny * tiny, one / 3.0};
  (void)results;
  // An x87 operation, which sets the x87 status word rather than the SSE flags.
  volatile long double x87 = static_cast<long double>(one) / static_cast<long double>(zero);
  (void)x87;
  ASSERT_EQ(std::fetestexcept(FE_ALL_EXCEPT) & (FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT),
            FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT);
  rt::clearFloatFlags();
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

}  // namespace

#include "section.h"

#include "runtime/convert.h"
#include "runtime/float_check.h"

namespace angle {

float scaleRatio(float horizontal, float vertical) {
  // The double quotient of two singles rounds to the correctly rounded single quotient.
  const double quotient = rt::checked(static_cast<double>(horizontal) / static_cast<double>(vertical));
  return rt::toSingle(quotient);
}

}  // namespace angle

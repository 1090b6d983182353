#include "numeric.h"

#include <cmath>

namespace rt {

double truncate(double value) noexcept { return std::trunc(value); }
double tangent(double radians) noexcept { return std::tan(radians); }
double cosine(double radians) noexcept { return std::cos(radians); }
double arctangent(double value) noexcept { return std::atan(value); }

}  // namespace rt

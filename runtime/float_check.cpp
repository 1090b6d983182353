#include "float_check.h"

#include <cfenv>

#include "error.h"

namespace rt {

void clearFloatFlags() noexcept { std::feclearexcept(FE_ALL_EXCEPT); }

void checkFloatFlags() {
  const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (flags & FE_INVALID) raise(ErrorKind::InvalidOperation);
  if (flags & FE_DIVBYZERO) raise(ErrorKind::DivisionByZero);
  if (flags & FE_OVERFLOW) raise(ErrorKind::Overflow);
}

}  // namespace rt

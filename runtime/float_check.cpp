#include "float_check.h"

#include <cfenv>

#include "error.h"

namespace rt {

void clearFloatFlags() noexcept {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && defined(__SSE__)
  // What feclearexcept(FE_ALL_EXCEPT) clears, without its store and reload of the whole
  // x87 environment, which made it the costliest step of a table's row.
  asm volatile("fnclex");
  unsigned int sse;
  asm volatile("stmxcsr %0" : "=m"(sse));
  sse &= ~static_cast<unsigned int>(FE_ALL_EXCEPT);
  asm volatile("ldmxcsr %0" : : "m"(sse));
#else
  std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

void checkFloatFlags() {
  const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (flags & FE_INVALID) raise(ErrorKind::InvalidOperation);
  if (flags & FE_DIVBYZERO) raise(ErrorKind::DivisionByZero);
  if (flags & FE_OVERFLOW) raise(ErrorKind::Overflow);
}

}  // namespace rt

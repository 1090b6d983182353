#pragma once
// The float check: the processor's sticky invalid-operation, zero-divide and overflow
// flags are tested after a computation and turned into the runtime's float error.
// Denormal, underflow and precision flags are never tested.
#include <cfenv>

namespace rt {

// Clears every floating-point exception flag.
void clearFloatFlags() noexcept;

// Raises the float error for a flag that is set (invalid operation first, then
// division by zero, then overflow); otherwise does nothing.
void checkFloatFlags();

// True when the invalid-operation, zero-divide or overflow flag is set: what
// std::fetestexcept reads, read in place on x86 (the x87 status word and the SSE
// MXCSR keep these flags in the same bits), since a check follows nearly every step.
inline bool floatFlagsSet() noexcept {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && defined(__SSE__)
  unsigned short x87;
  unsigned int sse;
  asm volatile("fnstsw %0" : "=m"(x87));
  asm volatile("stmxcsr %0" : "=m"(sse));
  return ((x87 | sse) & (FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) != 0;
#else
  return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
#endif
}

// Returns value after testing the flags. The value passes a compiler barrier first, so
// the operations that made it are done before the flags are read and are never folded
// past the test.
inline double checked(double value) {
  asm volatile("" : "+m"(value) : : "memory");
  if (floatFlagsSet()) checkFloatFlags();
  return value;
}

}  // namespace rt

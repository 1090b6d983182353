#pragma once
// The float check: the processor's sticky invalid-operation, zero-divide and overflow
// flags are tested after a computation and turned into the runtime's float error.
// Denormal, underflow and precision flags are never tested.

namespace rt {

// Clears every floating-point exception flag.
void clearFloatFlags() noexcept;

// Raises the float error for a flag that is set (invalid operation first, then
// division by zero, then overflow); otherwise does nothing.
void checkFloatFlags();

// Returns value after testing the flags. The value passes a compiler barrier first, so
// the operations that made it are done before the flags are read and are never folded
// past the test.
inline double checked(double value) {
  asm volatile("" : "+m"(value) : : "memory");
  checkFloatFlags();
  return value;
}

}  // namespace rt

#pragma once
// The one error type of the runtime. Every failed conversion, float check, 16-bit
// overflow or control property access raises it through raise(); only the window's
// event dispatch (and tests) catch it.
#include <exception>

namespace rt {

enum class ErrorKind {
  TypeMismatch,      // a text that is no number where a number is needed
  Overflow,          // a number beyond its range, or a 16-bit position out of range
  DivisionByZero,    // the float check found the zero-divide flag
  InvalidOperation,  // the float check found the invalid-operation flag (0/0, inf-inf)
  InvalidArgument,   // a substring with a negative length, or a start before 1
  PropertyAccess,    // a control property that could not be read or written
  Undefined,         // a result that does not exist: a vertical stratum in a section along
                     // its strike has no apparent dip
  ZeroScale,         // a scale of 1:0 (either scale of a section), which has no ratio
  Underflow,         // a number that is not zero but too small for the precision it is used
                     // in, so that it would count as zero (a scale of 1E-46 as a single);
                     // raised where that zero would be an error, not by the conversions
};

class Error : public std::exception {
 public:
  explicit Error(ErrorKind kind) noexcept : kind_(kind) {}
  ErrorKind kind() const noexcept { return kind_; }
  const char* what() const noexcept override;

 private:
  ErrorKind kind_;
};

// Raises Error(kind). The only way the program raises a runtime error.
[[noreturn]] void raise(ErrorKind kind);

// Short English name of a kind ("type mismatch"), for logs and test output.
const char* errorKindName(ErrorKind kind) noexcept;

}  // namespace rt

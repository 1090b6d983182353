/*
 * Gives each runtime error kind its short English name, which Error::what returns, and raise
 * throws an Error of the given kind.
 */
#include "error.h"

namespace rt {

const char* Error::what() const noexcept { return errorKindName(kind_); }

void raise(ErrorKind kind) { throw Error(kind); }

const char* errorKindName(ErrorKind kind) noexcept {
  switch (kind) {
    case ErrorKind::TypeMismatch: return "type mismatch";
    case ErrorKind::Overflow: return "overflow";
    case ErrorKind::DivisionByZero: return "division by zero";
    case ErrorKind::InvalidOperation: return "invalid operation";
    case ErrorKind::InvalidArgument: return "invalid argument";
    case ErrorKind::PropertyAccess: return "property access failed";
    case ErrorKind::Undefined: return "undefined result";
    case ErrorKind::ZeroScale: return "zero scale";
    case ErrorKind::Underflow: return "underflow";
  }
  // Reached only by a value outside the nine listed kinds, such as an integer cast to ErrorKind.
  return "unknown error";
}

}  // namespace rt

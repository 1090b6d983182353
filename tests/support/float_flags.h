#pragma once
// Test helpers: a fixture that starts each test with clear float flags and fails when a
// passing operation leaves one set, and printable texts.
#include <gtest/gtest.h>

#include <cfenv>
#include <ostream>

#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/text.h"

class CleanFloatFlags : public ::testing::Test {
 protected:
  void SetUp() override { rt::clearFloatFlags(); }
  static int checkedFlags() { return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); }
};

namespace rt {
inline void PrintTo(const Text& text, std::ostream* os) { *os << '"' << toUtf8(text) << '"'; }
}  // namespace rt

// Runs expression and expects rt::Error of the given kind.
#define EXPECT_RT_ERROR(expression, expectedKind)                                    \
  do {                                                                               \
    try {                                                                            \
      (void)(expression);                                                            \
      ADD_FAILURE() << "no error, expected " << rt::errorKindName(expectedKind);     \
    } catch (const rt::Error& error_) {                                              \
      EXPECT_EQ(rt::errorKindName(error_.kind()), rt::errorKindName(expectedKind));  \
    }                                                                                \
  } while (false)

#pragma once
// Conversions between texts and numbers, locale-independent, and the 16-bit integer
// narrowing and position arithmetic. Every failure raises rt::Error.
#include <cstdint>
#include <limits>

#include "error.h"
#include "text.h"

namespace rt {

// Reads a number: optional blanks (isBlank) around an optional sign, digits
// with an optional point and fraction, an optional exponent (E or e, optional sign).
// Full-width digits, signs and point (U+FF10..FF19, U+FF0B, U+FF0D, U+FF0E) count as
// their ASCII forms. Anything else, the empty text included, is TypeMismatch; a value
// beyond the double range is Overflow. A value too small for a double reads as zero.
double textToDouble(const Text& text);

// As textToDouble, rounded once to single precision; Overflow beyond the single range.
float textToSingle(const Text& text);

// For a text that textToDouble reads: true when every digit before its exponent is 0, so
// that it writes zero itself, false for a number that reads as zero only because it is
// too small to hold. Never fails.
bool writesZero(const Text& text) noexcept;

// Display text of a double: at most 15 significant digits, no trailing zeros or point,
// exponent form (9.26131855109E-14, 1E+15) only below 1E-4 or from 1E+15 up. Negative
// zero shows as "0"; beyond 1.79769313486231E+308 a double shows that text. textToDouble
// reads every such text back to the number shown.
Text displayText(double value);

// Shortest text that textToSingle reads back to the same single; same layout as
// displayText. Infinity shows as "1.#INF" or "-1.#INF" (which no conversion reads).
Text singleToText(float value);

// Text of a whole number: plain digits, a minus sign when negative, never an
// exponent; negative zero shows as "0".
Text wholeToText(double whole);

// Narrowing to a 16-bit signed integer; Overflow outside -32768..32767. Inline, with
// the two below, since the angle reading makes a dozen of these steps per text.
inline std::int16_t toInt16(long long value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    raise(ErrorKind::Overflow);
  return static_cast<std::int16_t>(value);
}

// 16-bit position arithmetic; Overflow when the result leaves the 16-bit range.
inline std::int16_t add16(std::int16_t a, std::int16_t b) { return toInt16(static_cast<long long>(a) + b); }
inline std::int16_t sub16(std::int16_t a, std::int16_t b) { return toInt16(static_cast<long long>(a) - b); }

}  // namespace rt

namespace rt {

// Rounds a double to the nearest single; Overflow when it lies beyond the single range.
float toSingle(double value);

}  // namespace rt

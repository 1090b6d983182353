#pragma once
// Truncation and the elementary functions of the runtime. Their results are not
// float-checked by themselves: a flag they raise stays set for the next check.
//
// The elementary functions round correctly in all but astronomically rare cases: each
// is evaluated in double-double arithmetic (about 104 bits) after an exact reduction of
// the argument, and only the last step rounds to a double. They use plain IEEE double
// operations and no C library routine, so Linux and Windows give the same bits. As the C
// library's do, they raise the invalid-operation flag for an infinite angle and the
// overflow flag for a result beyond the double range; NaN passes through without a flag.

namespace rt {

// Integer part toward zero, as a double.
double truncate(double value) noexcept;

// Sine, cosine and tangent of an angle in radians, of any finite size.
double sine(double radians) noexcept;
double cosine(double radians) noexcept;
double tangent(double radians) noexcept;

// Arctangent in (-pi/2, pi/2); arctangent of y/x in [-pi, pi] by the signs of both, as
// atan2 gives it.
double arctangent(double value) noexcept;
double arctangent2(double y, double x) noexcept;

// sqrt(x^2 + y^2) with no overflow or underflow on the way.
double hypotenuse(double x, double y) noexcept;

}  // namespace rt

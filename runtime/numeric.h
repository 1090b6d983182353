#pragma once
// Truncation and the trigonometric routines of the runtime. Their results are not
// float-checked by themselves: a flag they raise stays set for the next check.

namespace rt {

// Integer part toward zero, as a double.
double truncate(double value) noexcept;

// Tangent, cosine and arctangent in radians; arctangent lies in (-pi/2, pi/2).
double tangent(double radians) noexcept;
double cosine(double radians) noexcept;
double arctangent(double value) noexcept;

}  // namespace rt

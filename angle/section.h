#pragma once
// The two small computations the window makes around Module1: the apparent dip from
// radians back to degrees, and the section's ratio from its two scales.

namespace angle {

// (radians x 180) / pi with the program's pi, float-checked.
double radiansToDegrees(double radians);

// The ratio of a section drawn at vertical scale 1:vertical and horizontal scale
// 1:horizontal: horizontal / vertical, divided in double precision, float-checked, then
// rounded once to single. DivisionByZero for a zero vertical scale, InvalidOperation for
// two zero scales, Overflow for a quotient beyond the single range.
float scaleRatio(float horizontal, float vertical);

}  // namespace angle

#pragma once
// The two small computations the window makes around Module1: the apparent dip from
// radians back to degrees, and the section's ratio from its two scales.
#include "calculation.h"
#include "runtime/text.h"

namespace angle {

// (radians x 180) / pi with the program's pi, float-checked.
double radiansToDegrees(double radians);

// The ratio of a section drawn at vertical scale 1:vertical and horizontal scale
// 1:horizontal: horizontal / vertical, divided in double precision, float-checked, then
// rounded once to single. ZeroScale for a zero scale (the horizontal one checked first),
// Overflow for a quotient beyond the single range. While an error unwinds, *culprit
// (when given) names the scale to blame: the vertical one for the quotient.
float scaleRatio(float horizontal, float vertical, Input* culprit = nullptr);

// The same from the scales' texts, each read in single precision as it is checked, the
// horizontal one first. Adds the errors of rt::textToSingle, and Underflow for a text
// that is not zero but too small for a single (1E-46), which would otherwise count as 0.
float scaleRatio(const rt::Text& horizontal, const rt::Text& vertical, Input* culprit = nullptr);

}  // namespace angle

#pragma once
// The section's ratio from its two scales, as the window computes it.

namespace angle {

// The ratio of a section drawn at vertical scale 1:vertical and horizontal scale
// 1:horizontal: horizontal / vertical, divided in double precision, float-checked, then
// rounded once to single. DivisionByZero for a zero vertical scale, InvalidOperation for
// two zero scales, Overflow for a quotient beyond the single range.
float scaleRatio(float horizontal, float vertical);

}  // namespace angle

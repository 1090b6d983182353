#pragma once
// One whole calculation as the OK button makes it: from the texts of the ratio and the
// three angles to the two texts the window shows, the decimal apparent dip and its
// degrees-minutes-seconds text. The window, the command line and the benchmarks all
// call it, so they give the same answer by construction.
#include "runtime/text.h"

namespace angle {

// What a failure is blamed on: the input whose text or value caused it, or None when
// only the inputs together do (a vertical stratum in a section along its strike).
enum class Input { None, Ratio, DipDirection, Dip, Section, HorizontalScale, VerticalScale };

// Points *culprit (when given) at the input the step under way works on, so that an error
// leaves it naming its cause. Input here; TrueDipInput for the true dip.
template <typename Culprit>
void blame(Culprit* culprit, Culprit input) {
  if (culprit) *culprit = input;
}

struct CalculationTexts {
  rt::Text ratio;         // the section's ratio; an empty text counts as "1"
  rt::Text dipDirection;  // angle texts, as Module1::DmsToDegrees reads them
  rt::Text dip;
  rt::Text section;
};

struct CalculationResult {
  rt::Text degrees;  // the apparent dip in decimal degrees, as the window writes it
  rt::Text dms;      // that text read back and written as angle text ("26°33'54\"")
};

// Reads the ratio, then the three angles, and computes. Fails with the rt::Error of the
// failing step; while it unwinds, *culprit (when given) names the input to blame.
CalculationResult calculate(const CalculationTexts& texts, Input* culprit = nullptr);

// The same from numbers already read: dip direction, dip and section direction in
// decimal degrees, and the ratio.
CalculationResult calculate(double dipDirection, double dip, double section, double ratio,
                            Input* culprit = nullptr);

// Degrees to radians, (degrees x pi) / 180, and back, (radians x 180) / pi, with the
// program's pi, float-checked: Overflow for an angle too large to turn.
double degreesToRadians(double degrees);
double radiansToDegrees(double radians);

// The written angle text of a decimal text as shown ("26.565051177078" to "26°33'54""):
// the text read back, as Text7_Change reads it, and written by Module1::DegreesToDms.
rt::Text dmsTextOf(const rt::Text& degrees);

}  // namespace angle

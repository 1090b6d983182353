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

}  // namespace angle

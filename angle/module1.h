#pragma once
// Module1: the angle arithmetic of the calculator. Reads angle text into decimal
// degrees, computes the apparent dip that a stratum shows in a section, and writes
// decimal degrees back as angle text. Pure functions; failures raise rt::Error.
#include <string_view>

#include "runtime/text.h"
#include "runtime/variant.h"

namespace Module1 {

// The marks that end the degrees, the minutes and the seconds of an angle text: besides
// the ASCII ones, the forms a Chinese input method or a word processor types. They are
// found regardless of case (rt::foldCase), so d also finds D and the full-width D.
inline constexpr std::u16string_view kDegreesMarks = u"d\uFF44";
inline constexpr std::u16string_view kMinutesMarks = u"'\u2019\u2018\u2032\uFF07";
inline constexpr std::u16string_view kSecondsMarks = u"\"\u201D\u201C\u2033\uFF02";

// The constant the program uses for pi in every degree/radian conversion. It is short of
// the full-precision value, and results depend on it in their last digits.
inline constexpr double kPi = 3.14159265358979;

// Angle text ("30d15'20\"", "30.5", "") to decimal degrees, as a double variant. The
// first d/D (or full-width d/D) ends the degrees, the first apostrophe-like mark the
// minutes, the first double-quote-like mark the seconds; without a degrees mark the
// whole text is decimal degrees. A leading minus applies to the whole angle.
// Fails with TypeMismatch for a part that is no number, InvalidArgument for marks out
// of order, Overflow for a mark past position 32767 or a number beyond the double range.
rt::Variant DmsToDegrees(rt::Text text);

// True when a stratum of dip direction A and dip B lies in the plane of a section of
// direction C (all in decimal degrees): the stratum is vertical and the section runs
// along its strike, each to within kRightAngleTolerance of an odd multiple of 90°.
// Its apparent dip is then undefined.
inline constexpr double kRightAngleTolerance = 1e-9;
bool liesInSection(double A, double B, double C);

// Apparent dip in radians, as a double variant, for dip direction A, dip angle B and
// section direction C in decimal degrees and the section's ratio X:
// atan(tan B * cos(A - C) * X). Fails with Undefined when the stratum lies in the
// section (liesInSection), and with the float error (Overflow, InvalidOperation) when a
// step leaves the double range.
rt::Variant ApparentDip(double A, double B, double C, double X);

// Decimal degrees to written angle text ("30°15'20\""), as a text variant: truncated
// degrees and minutes, seconds to the nearest whole, 60 seconds or minutes carried.
// Never fails for a finite angle.
rt::Variant DegreesToDms(double x);

}  // namespace Module1

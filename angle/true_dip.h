#pragma once
// The inverse problem: the plane that shows two given apparent dips along two azimuths,
// as seen in two sections or on two faces of a core. Both apparent-dip lines lie in the
// plane, so its normal is their cross product. The answer is written as the window
// writes angles: decimal text of 15 significant digits, and DMS text of that decimal.
#include "runtime/text.h"

namespace angle {

// The input to blame for a failure; None when only the inputs together cause it.
enum class TrueDipInput { None, Apparent1, Azimuth1, Apparent2, Azimuth2 };

struct TrueDipResult {
  rt::Text dipDirection;     // decimal degrees, 0 <= x < 360
  rt::Text dip;              // decimal degrees, 0 <= x <= 90
  rt::Text dipDirectionDms;  // the decimal texts read back and written as angle text
  rt::Text dipDms;
};

// Two azimuths parallel or opposite to within Module1::kRightAngleTolerance give no plane.
bool azimuthsParallel(double azimuth1, double azimuth2);

// The plane showing apparent dip apparent1 along azimuth1 and apparent2 along azimuth2,
// all in decimal degrees; an apparent dip is positive when the line descends toward its
// azimuth. A vertical plane's dip direction is taken in [0, 180); a horizontal plane's
// is 0. Fails with Undefined for parallel or opposite azimuths or two lines that coincide
// (both vertical), and with Overflow for an angle too large to turn into radians;
// *culprit (when given) names the input to blame.
TrueDipResult trueDip(double apparent1, double azimuth1, double apparent2, double azimuth2,
                      TrueDipInput* culprit = nullptr);

}  // namespace angle

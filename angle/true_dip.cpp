#include "true_dip.h"

#include <cmath>

#include "calculation.h"
#include "module1.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/numeric.h"

namespace angle {
namespace {

struct Vector {
  double x, y, z;  // east, north, up
};

// The unit direction of a line plunging `plunge` radians below the horizontal toward
// azimuth `azimuth` radians.
Vector lineDirection(double plunge, double azimuth) {
  const double horizontal = rt::cosine(plunge);
  return {horizontal * rt::sine(azimuth), horizontal * rt::cosine(azimuth), -rt::sine(plunge)};
}

Vector cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Lines of unit directions closer than this in angle (its sine) are taken as one line.
constexpr double kParallelSine = 1e-12;

}  // namespace

bool azimuthsParallel(double azimuth1, double azimuth2) {
  const double difference = azimuth1 - azimuth2;
  if (!std::isfinite(difference)) return false;
  const double r = std::fabs(std::fmod(difference, 180.0));
  return r <= Module1::kRightAngleTolerance || 180.0 - r <= Module1::kRightAngleTolerance;
}

TrueDipResult trueDip(double apparent1, double azimuth1, double apparent2, double azimuth2,
                      TrueDipInput* culprit) {
  const struct {
    TrueDipInput input;
    double degrees;
  } angles[] = {{TrueDipInput::Apparent1, apparent1},
                {TrueDipInput::Azimuth1, azimuth1},
                {TrueDipInput::Apparent2, apparent2},
                {TrueDipInput::Azimuth2, azimuth2}};
  double radians[4];
  for (int i = 0; i < 4; ++i) {
    blame(culprit, angles[i].input);
    radians[i] = degreesToRadians(angles[i].degrees);
  }
  blame(culprit, TrueDipInput::None);
  if (azimuthsParallel(azimuth1, azimuth2)) rt::raise(rt::ErrorKind::Undefined);

  Vector normal = cross(lineDirection(radians[0], radians[1]), lineDirection(radians[2], radians[3]));
  const double horizontal = rt::checked(rt::hypotenuse(normal.x, normal.y));
  if (rt::hypotenuse(horizontal, normal.z) <= kParallelSine) rt::raise(rt::ErrorKind::Undefined);
  if (normal.z < 0) normal = {-normal.x, -normal.y, -normal.z};

  // The upward normal leans toward the dip direction, by the dip.
  double dip = radiansToDegrees(rt::arctangent2(horizontal, normal.z));
  double dipDirection = radiansToDegrees(rt::arctangent2(normal.x, normal.y));
  // The short pi turns a right angle into a hair more than 90°.
  if (dip > 90.0) dip = 90.0;
  if (horizontal == 0) dipDirection = 0;  // atan2 of two zeros may say 180
  if (dipDirection < 0) dipDirection += 360.0;
  if (normal.z == 0 && dipDirection >= 180.0) dipDirection -= 180.0;

  TrueDipResult result;
  result.dipDirection = rt::displayText(rt::checked(dipDirection));
  // Just short of 360 may show as 360, which is 0.
  if (rt::textToDouble(result.dipDirection) >= 360.0) result.dipDirection.assign(1, u'0');
  result.dip = rt::displayText(rt::checked(dip));
  result.dipDirectionDms = dmsTextOf(result.dipDirection);
  result.dipDms = dmsTextOf(result.dip);
  return result;
}

}  // namespace angle

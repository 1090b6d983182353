#include "calculation.h"

#include "module1.h"
#include "runtime/convert.h"
#include "runtime/float_check.h"

namespace angle {
namespace {

double degreesOf(const rt::Text& text) { return rt::variantToDouble(Module1::DmsToDegrees(text)); }

}  // namespace

double degreesToRadians(double degrees) { return rt::checked(degrees * Module1::kPi / 180.0); }

double radiansToDegrees(double radians) { return rt::checked(radians * 180.0 / Module1::kPi); }

rt::Text dmsTextOf(const rt::Text& degrees) {
  return rt::variantToText(Module1::DegreesToDms(rt::textToDouble(degrees)));
}

CalculationResult calculate(const CalculationTexts& texts, Input* culprit) {
  blame(culprit, Input::Ratio);
  const double X = rt::textToDouble(rt::isEmpty(texts.ratio) ? rt::Text(u"1") : texts.ratio);
  blame(culprit, Input::DipDirection);
  const double A = degreesOf(texts.dipDirection);
  blame(culprit, Input::Dip);
  const double B = degreesOf(texts.dip);
  blame(culprit, Input::Section);
  const double C = degreesOf(texts.section);
  return calculate(A, B, C, X, culprit);
}

CalculationResult calculate(double A, double B, double C, double X, Input* culprit) {
  // An angle too large to turn into radians is that angle's fault, not the formula's;
  // these are the first steps of ApparentDip, made once more to know whom to blame.
  const struct {
    Input input;
    double degrees;
  } angles[] = {{Input::DipDirection, A}, {Input::Dip, B}, {Input::Section, C}};
  for (const auto& angle : angles) {
    blame(culprit, angle.input);
    degreesToRadians(angle.degrees);
  }
  blame(culprit, Input::None);
  if (Module1::liesInSection(A, B, C)) rt::raise(rt::ErrorKind::Undefined);
  // What overflows past the angles is their tangent and cosine times the ratio.
  blame(culprit, Input::Ratio);
  const double r = rt::variantToDouble(Module1::ApparentDip(A, B, C, X));
  blame(culprit, Input::None);
  CalculationResult result;
  result.degrees = rt::displayText(radiansToDegrees(r));
  result.dms = dmsTextOf(result.degrees);
  return result;
}

}  // namespace angle

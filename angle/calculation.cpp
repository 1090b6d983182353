#include "calculation.h"

#include "module1.h"
#include "runtime/convert.h"
#include "runtime/float_check.h"

namespace angle {
namespace {

// Keeps *culprit pointing at the step under way, so an error leaves it naming its cause.
class Blame {
 public:
  explicit Blame(Input* culprit) : culprit_(culprit) {}
  void on(Input input) {
    if (culprit_) *culprit_ = input;
  }

 private:
  Input* culprit_;
};

double degreesOf(const rt::Text& text) { return rt::variantToDouble(Module1::DmsToDegrees(text)); }

}  // namespace

double radiansToDegrees(double radians) { return rt::checked(radians * 180.0 / Module1::kPi); }

CalculationResult calculate(const CalculationTexts& texts, Input* culprit) {
  Blame blame(culprit);
  blame.on(Input::Ratio);
  const double X = rt::textToDouble(rt::isEmpty(texts.ratio) ? rt::Text(u"1") : texts.ratio);
  blame.on(Input::DipDirection);
  const double A = degreesOf(texts.dipDirection);
  blame.on(Input::Dip);
  const double B = degreesOf(texts.dip);
  blame.on(Input::Section);
  const double C = degreesOf(texts.section);
  return calculate(A, B, C, X, culprit);
}

CalculationResult calculate(double A, double B, double C, double X, Input* culprit) {
  Blame blame(culprit);
  // An angle too large to turn into radians is that angle's fault, not the formula's;
  // these are the first steps of ApparentDip, made once more to know whom to blame.
  const struct {
    Input input;
    double degrees;
  } angles[] = {{Input::DipDirection, A}, {Input::Dip, B}, {Input::Section, C}};
  for (const auto& angle : angles) {
    blame.on(angle.input);
    rt::checked(angle.degrees * Module1::kPi / 180.0);
  }
  blame.on(Input::None);
  if (Module1::liesInSection(A, B, C)) rt::raise(rt::ErrorKind::Undefined);
  // What overflows past the angles is their tangent and cosine times the ratio.
  blame.on(Input::Ratio);
  const double r = rt::variantToDouble(Module1::ApparentDip(A, B, C, X));
  blame.on(Input::None);
  CalculationResult result;
  result.degrees = rt::displayText(radiansToDegrees(r));
  // The angle text follows the decimal text as shown, as Text7_Change reads it back.
  result.dms = rt::variantToText(Module1::DegreesToDms(rt::textToDouble(result.degrees)));
  return result;
}

}  // namespace angle

#include "section.h"

#include "runtime/convert.h"
#include "runtime/float_check.h"

namespace angle {
namespace {

// A scale the user wrote as a tiny number would turn into a zero they did not type, and
// the error must say so rather than call it zero.
float scaleOf(const rt::Text& text) {
  const float scale = rt::textToSingle(text);
  if (scale == 0)
    rt::raise(rt::writesZero(text) ? rt::ErrorKind::ZeroScale : rt::ErrorKind::Underflow);
  return scale;
}

}  // namespace

float scaleRatio(float horizontal, float vertical, Input* culprit) {
  // A zero horizontal scale would give a ratio of 0 and flatten every dip without a word.
  blame(culprit, Input::HorizontalScale);
  if (horizontal == 0) rt::raise(rt::ErrorKind::ZeroScale);
  blame(culprit, Input::VerticalScale);
  if (vertical == 0) rt::raise(rt::ErrorKind::ZeroScale);
  // The double quotient of two singles rounds to the correctly rounded single quotient.
  const double quotient = rt::checked(static_cast<double>(horizontal) / static_cast<double>(vertical));
  const float ratio = rt::toSingle(quotient);
  blame(culprit, Input::None);
  return ratio;
}

float scaleRatio(const rt::Text& horizontal, const rt::Text& vertical, Input* culprit) {
  blame(culprit, Input::HorizontalScale);
  const float M = scaleOf(horizontal);
  blame(culprit, Input::VerticalScale);
  const float N = scaleOf(vertical);
  return scaleRatio(M, N, culprit);
}

}  // namespace angle

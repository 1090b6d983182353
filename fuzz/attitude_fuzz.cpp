// The notation readers on any UTF-16 text: they never raise, a value they give is finite
// and, for a text the window could take, the window's value; a fault names a part inside
// the text; a dip direction found from a strike or a quadrant lies in [0, 360); a dip
// lies in [0, 90].
#include <cmath>

#include "angle/attitude.h"
#include "angle/module1.h"
#include "fuzz_input.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace {

using fuzz::require;

bool partInside(const angle::NotationError& error, std::size_t size) {
  return error.fault != angle::NotationFault::None && error.begin <= size &&
         error.length <= size - error.begin;
}

void checkAngle(const rt::Text& text) {
  const angle::AngleReading reading = angle::readAngle(text);
  if (!reading.ok()) {
    require(partInside(reading.error, text.size()), "a refused angle names a part inside it",
            fuzz::describe(text));
    return;
  }
  require(std::isfinite(reading.degrees), "an angle read is finite", fuzz::describe(text));
  if (text.find(u'\u00B0') != rt::Text::npos) return;
  // A lone minus before the degrees mark ("-d30'") is minus 0 degrees to the strict
  // reader, and no number to the window: compare with "-0d30'".
  rt::Text windowText = text;
  std::size_t first = 0;
  while (first < windowText.size() && rt::isBlank(windowText[first])) ++first;
  if (first < windowText.size() && (windowText[first] == u'-' || windowText[first] == u'\uFF0D'))
    if (!fuzz::attempt([&] { return rt::variantToDouble(Module1::DmsToDegrees(text)); }).ok)
      windowText.insert(first + 1, 1, u'0');
  const auto window = fuzz::attempt([&] { return rt::variantToDouble(Module1::DmsToDegrees(windowText)); });
  require(window.ok && window.value == reading.degrees,
          "an angle read strictly has the value the window reads", fuzz::describe(text));
}

void checkAttitude(const rt::Text& text, angle::FirstAngle first) {
  const angle::AttitudeReading reading = angle::readAttitude(text, first);
  if (!reading.ok()) {
    require(partInside(reading.error, text.size()), "a refused attitude names a part inside it",
            fuzz::describe(text));
    return;
  }
  require(std::isfinite(reading.dipDirection) && std::isfinite(reading.dip),
          "an attitude read is finite", fuzz::describe(text));
  require(reading.dip >= 0 && reading.dip <= 90, "an attitude's dip lies in [0, 90]", fuzz::describe(text));
  if (first == angle::FirstAngle::Strike)
    require(reading.dipDirection >= 0 && reading.dipDirection < 360,
            "a dip direction from a strike lies in [0, 360)", fuzz::describe(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const rt::Text text = fuzz::decodeText(data, size);
  checkAngle(text);
  checkAttitude(text, angle::FirstAngle::DipDirection);
  checkAttitude(text, angle::FirstAngle::Strike);
  return 0;
}

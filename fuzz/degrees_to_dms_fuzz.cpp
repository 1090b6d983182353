// DegreesToDms on every finite double, as it is and after the display round trip that
// Text7 gives it: the text has the written form (optional minus, whole degrees, "°",
// minutes 0 to 59, "'", seconds 0 to 59, "\"", no leading zeros) and reads back, as
// degrees, minutes and seconds, to within half a second of the number.
#include <cmath>
#include <cstring>
#include <optional>

#include "angle/module1.h"
#include "fuzz_input.h"
#include "runtime/convert.h"
#include "runtime/float_check.h"

namespace {

using fuzz::require;

struct Written {
  bool negative;
  rt::Text degrees;
  int minutes, seconds;
};

// Digits without a leading zero (a lone 0 is fine), from position at up to the mark.
std::optional<rt::Text> figure(const rt::Text& text, std::size_t& at, char16_t mark) {
  const std::size_t end = text.find(mark, at);
  if (end == rt::Text::npos || end == at) return std::nullopt;
  rt::Text digits = text.substr(at, end - at);
  for (const char16_t c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  if (digits.size() > 1 && digits[0] == u'0') return std::nullopt;
  at = end + 1;
  return digits;
}

std::optional<Written> parseWritten(const rt::Text& text) {
  std::size_t at = 0;
  Written w{};
  w.negative = !text.empty() && text[0] == u'-';
  if (w.negative) ++at;
  const auto degrees = figure(text, at, u'\u00B0');
  const auto minutes = figure(text, at, u'\'');
  const auto seconds = figure(text, at, u'"');
  if (!degrees || !minutes || !seconds || at != text.size()) return std::nullopt;
  if (minutes->size() > 2 || seconds->size() > 2) return std::nullopt;
  w.degrees = *degrees;
  w.minutes = std::stoi(rt::toUtf8(*minutes));
  w.seconds = std::stoi(rt::toUtf8(*seconds));
  if (w.minutes > 59 || w.seconds > 59) return std::nullopt;
  return w;
}

std::string number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

void writesTheAngle(double x) {
  rt::clearFloatFlags();
  const auto written = fuzz::attempt([&] { return rt::variantToText(Module1::DegreesToDms(x)); });
  require(written.ok, "DegreesToDms never fails for a finite angle", number(x));
  const auto parsed = parseWritten(written.value);
  require(parsed.has_value(), "the text has the written form",
          number(x) + " gives " + fuzz::describe(written.value));

  const std::string detail = number(x) + " gives " + fuzz::describe(written.value);
  // The minus shows a negative angle; a negative angle shows none only when it rounds to 0.
  require(!parsed->negative || x < 0, "a minus only on a negative angle", detail);
  const double D = rt::textToDouble(parsed->degrees);
  if (x < 0 && !parsed->negative)
    require(D == 0 && parsed->minutes == 0 && parsed->seconds == 0,
            "a negative angle without a minus is written as zero", detail);
  // |x| - D is exact while D is trunc(|x|) or one above, so the seconds are compared
  // without the rounding that a sum near a huge degrees figure would bring.
  const double rest = std::fabs(x) - D;
  require(std::fabs(rest) < 2, "the degrees figure is the whole degrees", detail);
  const double error = rest * 3600 - (parsed->minutes * 60.0 + parsed->seconds);
  // Half a second, and the rounding of the two products by 60 on the way.
  require(std::fabs(error) <= 0.5 + 1e-9, "the text reads back to within half a second",
          detail + ", off by " + number(error) + " s");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double x;
  std::memcpy(&x, data, sizeof x);
  if (!std::isfinite(x)) return 0;
  writesTheAngle(x);
  // Text7_Change reads the angle back from its display text before writing it.
  writesTheAngle(rt::textToDouble(rt::displayText(x)));
  return 0;
}

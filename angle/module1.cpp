#include "module1.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "runtime/convert.h"
#include "runtime/float_check.h"
#include "runtime/numeric.h"
#include "runtime/text_ops.h"

namespace Module1 {
namespace {

using rt::Text;

// The marks a character is a form of under the search's case rule, one bit each. ASCII
// characters, nearly all that are typed, are looked up in a table made from the lists.
constexpr std::uint8_t kDegrees = 1, kMinutes = 2, kSeconds = 4;
constexpr std::pair<std::u16string_view, std::uint8_t> kMarks[] = {
    {kDegreesMarks, kDegrees}, {kMinutesMarks, kMinutes}, {kSecondsMarks, kSeconds}};

constexpr std::array<std::uint8_t, 128> kAsciiMarks = [] {
  std::array<std::uint8_t, 128> table{};
  for (const auto& [forms, bit] : kMarks)
    for (const char16_t form : forms)
      if (rt::foldCase(form) < 128) table[rt::foldCase(form)] |= bit;
  return table;
}();

unsigned marksOf(char16_t c) {
  const char16_t folded = rt::foldCase(c);
  if (folded < 128) return kAsciiMarks[folded];
  unsigned marks = 0;
  for (const auto& [forms, bit] : kMarks)
    for (const char16_t form : forms)
      if (folded == rt::foldCase(form)) marks |= bit;
  return marks;
}

// Positions of the first character that is any form of each mark, or 0: what the search
// finds for each form, the first of them, for all three marks in one pass over the text.
struct MarkPositions {
  long long degrees = 0, minutes = 0, seconds = 0;
};

MarkPositions findMarks(const Text& text) {
  MarkPositions at;
  unsigned pending = kDegrees | kMinutes | kSeconds;
  for (std::size_t i = 0; i < text.size() && pending != 0; ++i) {
    const unsigned found = marksOf(text[i]) & pending;
    if (found == 0) continue;
    const auto position = static_cast<long long>(i) + 1;
    if (found & kDegrees) at.degrees = position;
    if (found & kMinutes) at.minutes = position;
    if (found & kSeconds) at.seconds = position;
    pending &= ~found;
  }
  return at;
}

// A minus typed before the degrees means the whole angle is negative, so the minutes
// and seconds are taken away from the degrees instead of added to them.
bool hasLeadingMinus(const Text& degreesPart) {
  for (const char16_t c : degreesPart) {
    if (rt::isBlank(c)) continue;
    return c == u'-' || c == u'\uFF0D';
  }
  return false;
}

}  // namespace

rt::Variant DmsToDegrees(Text text) {
  Text degreesPart, minutesPart, secondsPart;
  const MarkPositions marks = findMarks(text);
  const std::int16_t a = rt::toInt16(marks.degrees);
  if (a == 0) {
    degreesPart = text;
  } else {
    degreesPart = rt::leftPart(text, rt::sub16(a, 1));
    const std::int16_t b = rt::toInt16(marks.minutes);
    const std::int16_t c = rt::toInt16(marks.seconds);
    if (b > 0) {
      minutesPart = rt::substring(text, rt::add16(a, 1), rt::sub16(rt::sub16(b, a), 1));
      if (c > 0) {
        secondsPart = rt::substring(text, rt::add16(b, 1), rt::sub16(rt::sub16(c, b), 1));
      } else {
        secondsPart = rt::substring(text, rt::add16(b, 1), 2);
      }
    } else {
      minutesPart = rt::substring(text, rt::add16(a, 1), 2);
    }
  }
  if (rt::isEmpty(degreesPart)) degreesPart.assign(1, u'0');
  if (rt::isEmpty(minutesPart)) minutesPart.assign(1, u'0');
  if (rt::isEmpty(secondsPart)) secondsPart.assign(1, u'0');

  const bool negative = hasLeadingMinus(degreesPart);
  const double M = rt::checked(rt::textToDouble(minutesPart) / 60.0);
  const double degrees = rt::textToDouble(degreesPart);
  const double D = rt::checked(negative ? degrees - M : degrees + M);
  const double S = rt::checked(rt::textToDouble(secondsPart) / 3600.0);
  return rt::checked(negative ? D - S : D + S);
}

namespace {

// Whether x is an odd multiple of 90 to within the tolerance. fmod is exact, and an
// infinite x is left to the float check of the step that meets it.
bool nearOddRightAngle(double x) {
  if (!std::isfinite(x)) return false;
  const double r = std::fabs(std::fmod(x, 180.0));
  return std::fabs(r - 90.0) <= kRightAngleTolerance;
}

}  // namespace

// With the short pi, tan B at 90° is about 6.2E+14 and cos(A - C) at 90° about 1.4E-15:
// their product reads like a plausible dip but means nothing. A near-vertical stratum
// or a section near its strike still has a real answer, so only the tolerance is cut out.
bool liesInSection(double A, double B, double C) {
  return nearOddRightAngle(B) && nearOddRightAngle(A - C);
}

rt::Variant ApparentDip(double A, double B, double C, double X) {
  if (liesInSection(A, B, C)) rt::raise(rt::ErrorKind::Undefined);
  const double a = rt::checked(A * kPi / 180.0);
  const double b = rt::checked(B * kPi / 180.0);
  const double c = rt::checked(C * kPi / 180.0);
  const double T = rt::tangent(b);
  const double D = rt::checked(a - c);
  const double K = rt::cosine(D);
  const double P = rt::checked(K * T * X);
  return rt::arctangent(P);
}

rt::Variant DegreesToDms(double x) {
  double degrees = rt::truncate(x);
  const double f = rt::checked((x - degrees) * 60.0);
  double minutes = rt::truncate(rt::checked(std::fabs(f)));
  const double g = (f - rt::truncate(f)) * 60.0;
  double seconds = rt::truncate(rt::checked(std::fabs(g) + 0.5));

  // Most decimal fractions fall a hair short in binary (30.2 gives 11.99999... minutes),
  // so the rounded seconds can reach 60: carry them, and 60 minutes, upward.
  if (seconds >= 60.0) {
    seconds -= 60.0;
    minutes += 1.0;
  }
  if (minutes >= 60.0) {
    minutes -= 60.0;
    degrees += x < 0 ? -1.0 : 1.0;
  }

  // Between -1 and 0 the degrees figure is a bare 0, so the sign goes in front of it,
  // unless every figure came out zero.
  Text out;
  out.reserve(24);
  if (x < 0 && degrees == 0 && (minutes != 0 || seconds != 0)) out += u'-';
  out += rt::wholeToText(degrees);
  out += u'\u00B0';
  out += rt::wholeToText(minutes);
  out += u'\'';
  out += rt::wholeToText(seconds);
  out += u'"';
  return out;
}

}  // namespace Module1

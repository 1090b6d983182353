#include "module1.h"

#include <array>
#include <cmath>
#include <string_view>

#include "runtime/convert.h"
#include "runtime/float_check.h"
#include "runtime/numeric.h"
#include "runtime/text_ops.h"

namespace Module1 {
namespace {

using rt::Text;

// Besides the ASCII marks, the forms a Chinese input method or a word processor types.
// The search ignores case, so d also finds D, and the full-width d the full-width D.
constexpr std::array<std::u16string_view, 2> kDegreesMarks = {u"d", u"\uFF44"};
constexpr std::array<std::u16string_view, 5> kMinutesMarks = {u"'", u"\u2019", u"\u2018",
                                                             u"\u2032", u"\uFF07"};
constexpr std::array<std::u16string_view, 5> kSecondsMarks = {u"\"", u"\u201D", u"\u201C",
                                                             u"\u2033", u"\uFF02"};

// Position of the first character that is any form of the mark, or 0.
template <std::size_t N>
long long findMark(const Text& text, const std::array<std::u16string_view, N>& forms) {
  long long first = 0;
  for (const auto form : forms) {
    const long long at = rt::search(text, Text(form));
    if (at != 0 && (first == 0 || at < first)) first = at;
  }
  return first;
}

// A minus typed before the degrees means the whole angle is negative, so the minutes
// and seconds are taken away from the degrees instead of added to them.
bool hasLeadingMinus(const Text& degreesPart) {
  for (const char16_t c : degreesPart) {
    if (c == u' ' || c == u'\t' || c == u'\u3000') continue;
    return c == u'-' || c == u'\uFF0D';
  }
  return false;
}

}  // namespace

rt::Variant DmsToDegrees(Text text) {
  Text degreesPart, minutesPart, secondsPart;
  const std::int16_t a = rt::toInt16(findMark(text, kDegreesMarks));
  if (a == 0) {
    degreesPart = text;
  } else {
    degreesPart = rt::leftPart(text, rt::sub16(a, 1));
    const std::int16_t b = rt::toInt16(findMark(text, kMinutesMarks));
    const std::int16_t c = rt::toInt16(findMark(text, kSecondsMarks));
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
  if (rt::isEmpty(degreesPart)) degreesPart = u"0";
  if (rt::isEmpty(minutesPart)) minutesPart = u"0";
  if (rt::isEmpty(secondsPart)) secondsPart = u"0";

  const bool negative = hasLeadingMinus(degreesPart);
  const double M = rt::checked(rt::textToDouble(minutesPart) / 60.0);
  const double degrees = rt::textToDouble(degreesPart);
  const double D = rt::checked(negative ? degrees - M : degrees + M);
  const double S = rt::checked(rt::textToDouble(secondsPart) / 3600.0);
  return rt::checked(negative ? D - S : D + S);
}

rt::Variant ApparentDip(double A, double B, double C, double X) {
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
  if (x < 0 && degrees == 0 && (minutes != 0 || seconds != 0)) out += u'-';
  out += rt::wholeToText(degrees) + u"\u00B0" + rt::wholeToText(minutes) + u"'" +
         rt::wholeToText(seconds) + u"\"";
  return out;
}

}  // namespace Module1

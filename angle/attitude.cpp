#include "attitude.h"

#include <cmath>

#include "module1.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/text.h"
#include "runtime/text_ops.h"
#include "runtime/variant.h"

namespace angle {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;
constexpr char16_t kDegreeSign = u'\u00B0';
// What parts an attitude word: /, ∠ and the full-width slash.
constexpr std::u16string_view kSeparators = u"/\u2220\uFF0F";
constexpr char16_t kAngleSign = u'\u2220';
// Signs a number text may start with: the minus and plus, ASCII and full-width, and the
// minus sign.
constexpr std::u16string_view kSigns = u"-+\uFF0D\uFF0B\u2212";

bool isAny(char16_t c, std::u16string_view marks) {
  const char16_t folded = rt::foldCase(c);
  for (const char16_t mark : marks)
    if (folded == rt::foldCase(mark)) return true;
  return false;
}

NotationError fault(NotationFault kind, std::size_t begin, std::size_t length) {
  return {kind, begin, length};
}

NotationError shifted(NotationError error, std::size_t offset) {
  error.begin += offset;
  return error;
}

// Where the window's reading cuts an angle text: the first of each mark, and the three
// parts it reads, as Module1::DmsToDegrees takes them.
struct Span {
  std::size_t begin = 0, length = 0;
};

struct Layout {
  std::size_t degreesMark = npos, minutesMark = npos, secondsMark = npos;
  Span parts[3];             // degrees, minutes, seconds
  std::size_t skipped = npos;  // where the text the reading skips begins
  NotationFault skippedFault = NotationFault::None;
};

Span span(std::size_t begin, std::size_t end, std::size_t size) {
  if (begin > size) begin = size;
  if (end > size) end = size;
  return {begin, end > begin ? end - begin : 0};
}

Layout layoutOf(std::u16string_view text) {
  Layout at;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (at.degreesMark == npos && (c == kDegreeSign || isAny(c, Module1::kDegreesMarks)))
      at.degreesMark = i;
    else if (at.minutesMark == npos && isAny(c, Module1::kMinutesMarks))
      at.minutesMark = i;
    else if (at.secondsMark == npos && isAny(c, Module1::kSecondsMarks))
      at.secondsMark = i;
  }
  const std::size_t n = text.size();
  const std::size_t d = at.degreesMark, m = at.minutesMark, s = at.secondsMark;
  if (d == npos) {
    at.parts[0] = span(0, n, n);
    return at;
  }
  at.parts[0] = span(0, d, n);
  if (m == npos) {
    at.parts[1] = span(d + 1, d + 3, n);
    at.skipped = d + 3;
    at.skippedFault = NotationFault::BeyondTwoCharacters;
  } else if (s == npos) {
    at.parts[1] = span(d + 1, m, n);
    at.parts[2] = span(m + 1, m + 3, n);
    at.skipped = m + 3;
    at.skippedFault = NotationFault::BeyondTwoCharacters;
  } else {
    at.parts[1] = span(d + 1, m, n);
    at.parts[2] = span(m + 1, s, n);
    at.skipped = s + 1;
    at.skippedFault = NotationFault::TextAfterSeconds;
  }
  return at;
}

// The error a part's number raises on its own, if any: this finds the part to blame
// once the whole reading has failed.
bool partFails(std::u16string_view text, Span part, rt::ErrorKind kind) {
  if (part.length == 0) return false;
  try {
    rt::textToDouble(rt::Text(text.substr(part.begin, part.length)));
    return false;
  } catch (const rt::Error& error) {
    return error.kind() == kind;
  }
}

NotationError blame(std::u16string_view text, const Layout& at, rt::ErrorKind kind) {
  if (kind == rt::ErrorKind::InvalidArgument) {
    const std::size_t mark =
        at.minutesMark != npos && at.minutesMark < at.degreesMark ? at.minutesMark : at.secondsMark;
    if (mark != npos) return fault(NotationFault::MarksOutOfOrder, mark, 1);
  }
  const NotationFault reason = kind == rt::ErrorKind::TypeMismatch ? NotationFault::NotANumber
                                                                   : NotationFault::OutOfRange;
  if (kind == rt::ErrorKind::TypeMismatch || kind == rt::ErrorKind::Overflow)
    for (const Span& part : at.parts)
      if (partFails(text, part, kind)) return fault(reason, part.begin, part.length);
  // Parts that read alone but not together (degrees and minutes summing past the range),
  // or marks too far into a long text.
  return fault(reason, 0, text.size());
}

std::size_t firstNonBlank(std::u16string_view text, std::size_t from) {
  while (from < text.size() && rt::isBlank(text[from])) ++from;
  return from;
}

// Minutes and seconds count up to 60 and take no sign of their own: "45°60'" or
// "45d-30'" is a slip, not 46° or 44.5°. Read after the whole angle has read.
NotationError minutesAndSecondsFault(std::u16string_view text, const Layout& at) {
  for (const Span& part : {at.parts[1], at.parts[2]}) {
    if (part.length == 0) continue;
    const std::u16string_view piece = text.substr(part.begin, part.length);
    if (piece.find_first_of(kSigns) != npos) return fault(NotationFault::SignInside, part.begin, part.length);
    double value = 0;
    try {
      value = rt::textToDouble(rt::Text(piece));
    } catch (const rt::Error&) {
      continue;  // a blank part, which reads as 0 in the whole angle
    }
    if (value >= 60) return fault(NotationFault::SixtyOrMore, part.begin, part.length);
  }
  return {};
}

// Marks alone ("°", "d'") read as 0° in the window: a missing number, not a reading.
bool holdsDigit(std::u16string_view text) {
  for (const char16_t c : text)
    if ((c >= u'0' && c <= u'9') || (c >= u'\uFF10' && c <= u'\uFF19')) return true;
  return false;
}

// The degrees part is a lone minus ("-d30'"): the whole angle is negative.
bool loneMinus(std::u16string_view text, const Layout& at) {
  if (at.degreesMark == npos) return false;
  std::u16string_view degrees = text.substr(0, at.degreesMark);
  while (!degrees.empty() && rt::isBlank(degrees.front())) degrees.remove_prefix(1);
  while (!degrees.empty() && rt::isBlank(degrees.back())) degrees.remove_suffix(1);
  return degrees == u"-" || degrees == u"\uFF0D";
}

// N, S, E or W, ASCII or full-width, either case, as its small ASCII letter; else 0.
char compassLetter(char16_t c) {
  if (c >= 0xFF21 && c <= 0xFF5A) c = static_cast<char16_t>(c - 0xFF21 + u'A');
  switch (rt::foldCase(c)) {
    case u'n': return 'n';
    case u's': return 's';
    case u'e': return 'e';
    case u'w': return 'w';
    default: return 0;
  }
}

double normalizedAzimuth(double degrees) noexcept {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;  // a tiny negative plus 360 rounds up to 360
  return r;
}

// The direction of a quadrant (or a single compass point) and its half-width.
struct Quadrant {
  double center = 0, halfWidth = 0;
};

bool quadrantOf(char first, char second, Quadrant* quadrant) {
  if (second == 0) {
    const double points[] = {0.0, 90.0, 180.0, 270.0};
    const char letters[] = {'n', 'e', 's', 'w'};
    for (int i = 0; i < 4; ++i)
      if (first == letters[i]) *quadrant = {points[i], 0.0};
    return true;
  }
  if ((first != 'n' && first != 's') || (second != 'e' && second != 'w')) return false;
  const double center = first == 'n' ? (second == 'e' ? 45.0 : 315.0) : (second == 'e' ? 135.0 : 225.0);
  *quadrant = {center, 45.0};
  return true;
}

double angularDistance(double a, double b) {
  const double x = std::fmod(std::fabs(a - b), 360.0);
  return x > 180.0 ? 360.0 - x : x;
}

// The side of the strike the quadrant lies on: the dip direction whose open half-plane
// holds the quadrant's inside (or the compass point), or false when neither does.
bool dipDirectionToward(double strike, Quadrant quadrant, double* dipDirection) {
  const double sides[] = {dipDirectionFromStrike(strike), normalizedAzimuth(strike + 270.0)};
  for (const double side : sides) {
    const double d = angularDistance(quadrant.center, side);
    const bool inside = quadrant.halfWidth == 0 ? d < 90.0 : d + quadrant.halfWidth <= 90.0;
    if (inside) {
      *dipDirection = side;
      return true;
    }
  }
  return false;
}

AttitudeReading failed(NotationError error) {
  AttitudeReading reading;
  reading.error = error;
  return reading;
}

}  // namespace

AngleReading readAngle(std::u16string_view text) {
  // Clearing costs more than the reading itself on x87; testing first is cheap.
  if (rt::floatFlagsSet()) rt::clearFloatFlags();
  AngleReading reading;
  if (text.empty()) {
    reading.error = fault(NotationFault::Empty, 0, 0);
    return reading;
  }
  const Layout at = layoutOf(text);
  rt::Text windowText(text);
  if (at.degreesMark != npos) windowText[at.degreesMark] = u'd';
  if (loneMinus(text, at)) windowText.insert(at.degreesMark, 1, u'0');
  try {
    reading.degrees = rt::variantToDouble(Module1::DmsToDegrees(std::move(windowText)));
  } catch (const rt::Error& error) {
    reading.error = blame(text, at, error.kind());
    return reading;
  }
  const std::size_t skipped = firstNonBlank(text, at.skipped);
  if (at.skipped != npos && skipped < text.size()) {
    reading.error = fault(at.skippedFault, skipped, text.size() - skipped);
    return reading;
  }
  reading.error = minutesAndSecondsFault(text, at);
  if (reading.ok() && !holdsDigit(text)) reading.error = fault(NotationFault::NotANumber, 0, text.size());
  if (rt::floatFlagsSet()) rt::clearFloatFlags();
  return reading;
}

bool isAttitudeWord(std::u16string_view text) noexcept {
  return text.find_first_of(kSeparators) != npos;
}

AttitudeReading readAttitude(std::u16string_view text, FirstAngle first) {
  const std::size_t separator = text.find_first_of(kSeparators);
  if (separator == npos) return failed(fault(NotationFault::NoSeparator, 0, text.size()));

  // The first half: a quadrant bearing (N30E) or an azimuth.
  std::size_t begin = firstNonBlank(text, 0), end = separator;
  while (end > begin && rt::isBlank(text[end - 1])) --end;
  const char from = end - begin >= 2 ? compassLetter(text[begin]) : 0;
  const char toward = end - begin >= 2 ? compassLetter(text[end - 1]) : 0;
  const bool bearing = (from == 'n' || from == 's') && (toward == 'e' || toward == 'w');
  double azimuth = 0;
  if (bearing) {
    const std::u16string_view inner = text.substr(begin + 1, end - begin - 2);
    const AngleReading angle = readAngle(inner);
    if (!angle.ok()) return failed(shifted(angle.error, begin + 1));
    if (!(angle.degrees >= 0 && angle.degrees <= 90))
      return failed(fault(NotationFault::BearingOutOfRange, begin + 1, inner.size()));
    const double x = angle.degrees;
    azimuth = normalizedAzimuth(from == 'n' ? (toward == 'e' ? x : 360.0 - x)
                                            : (toward == 'e' ? 180.0 - x : 180.0 + x));
  } else {
    const AngleReading angle = readAngle(text.substr(0, separator));
    if (!angle.ok()) return failed(angle.error);
    azimuth = angle.degrees;
  }

  // The second half: the dip, and the quadrant it dips toward when letters end it.
  const std::size_t dipBegin = separator + 1;
  end = text.size();
  while (end > dipBegin && rt::isBlank(text[end - 1])) --end;
  std::size_t letters = 0;
  while (end - letters > dipBegin && compassLetter(text[end - letters - 1]) != 0) ++letters;
  Quadrant quadrant;
  if (letters > 2 ||
      (letters > 0 && !quadrantOf(compassLetter(text[end - letters]),
                                  letters == 2 ? compassLetter(text[end - 1]) : 0, &quadrant)))
    return failed(fault(NotationFault::NotAQuadrant, end - letters, letters));
  const std::size_t dipLength = end - letters - dipBegin;
  const AngleReading dip = readAngle(text.substr(dipBegin, letters > 0 ? dipLength : npos));
  if (!dip.ok()) return failed(shifted(dip.error, dipBegin));
  if (!(dip.degrees >= 0 && dip.degrees <= 90))
    return failed(fault(NotationFault::DipOutOfRange, dipBegin, letters > 0 ? dipLength : text.size() - dipBegin));

  AttitudeReading reading;
  reading.dip = dip.degrees;
  if (text[separator] == kAngleSign && !bearing && letters > 0) {
    // The ∠ form names the dip direction itself: a quadrant only confirms it.
    reading.dipDirection = azimuth;
    if (!(angularDistance(quadrant.center, normalizedAzimuth(azimuth)) <= quadrant.halfWidth))
      return failed(fault(NotationFault::QuadrantAgainstDipDirection, end - letters, letters));
  } else if (letters > 0) {
    if (!dipDirectionToward(azimuth, quadrant, &reading.dipDirection))
      return failed(fault(NotationFault::QuadrantAcrossStrike, end - letters, letters));
  } else if (first == FirstAngle::Strike) {
    reading.dipDirection = dipDirectionFromStrike(azimuth);
  } else if (bearing) {
    return failed(fault(NotationFault::MissingQuadrant, dipBegin, text.size() - dipBegin));
  } else {
    reading.dipDirection = azimuth;
  }
  return reading;
}

double dipDirectionFromStrike(double strike) noexcept { return normalizedAzimuth(strike + 90.0); }

}  // namespace angle

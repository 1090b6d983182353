/*
 * Reads map coordinates from text into numbers, reporting faults as values rather than raising. A
 * text with no comma goes straight to numberOf, which refuses blank text, converts with
 * rt::textToDouble and caps the magnitude. A text with a comma first goes through ungroup, which
 * drops thousands commas or refuses the text, and the plain digits then go to numberOf.
 * readLinePoint splits at its single comma and reads each half with numberOf, naming the half that
 * failed.
 */
#include "map_coordinate.h"

#include <cmath>
#include <string>

#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/text.h"

namespace angle {
namespace {

bool isComma(char16_t c) { return c == u',' || c == u'\uFF0C'; }
bool isDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'\uFF10' && c <= u'\uFF19'); }

std::u16string_view trimmed(std::u16string_view text) {
  while (!text.empty() && rt::isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && rt::isBlank(text.back())) text.remove_suffix(1);
  return text;
}

CoordinateReading numberOf(const rt::Text& text) {
  // Only the emptiness test trims; the number itself is handed on with its blanks.
  if (trimmed(text).empty()) return {0, CoordinateFault::Empty};
  double value = 0;
  try {
    value = rt::textToDouble(text);
  } catch (const rt::Error& error) {
    // The conversion failed mid-way, so any float flags it set are cleared before the fault is
    // returned as a value.
    rt::clearFloatFlags();
    return {0, error.kind() == rt::ErrorKind::Overflow ? CoordinateFault::OutOfRange
                                                       : CoordinateFault::NotANumber};
  }
  // Written as a negated test so that a NaN also lands on OutOfRange; exactly ±1e15 is still
  // taken.
  if (!(std::fabs(value) <= kLargestCoordinate)) return {0, CoordinateFault::OutOfRange};
  return {value, CoordinateFault::None};
}

// The digits before the point may be grouped by commas in threes, the first group one to
// three digits long; true when they are, with the commas left out in *plain.
bool ungroup(std::u16string_view text, rt::Text* plain) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-' || text[i] == u'\uFF0B' || text[i] == u'\uFF0D'))
    plain->push_back(text[i++]);
  std::size_t group = 0;
  bool first = true;
  for (; i < text.size() && !(text[i] == u'.' || text[i] == u'\uFF0E'); ++i) {
    if (isComma(text[i])) {
      // The first group may hold one to three digits and every later one exactly three: "12,345"
      // passes, ",345" and "1,23,456" do not.
      if (group == 0 || group > 3 || (!first && group != 3)) return false;
      first = false;
      group = 0;
      continue;
    }
    if (!isDigit(text[i])) return false;
    ++group;
    plain->push_back(text[i]);
  }
  // The group before the point must be exactly three digits, so "1,2345" ends with a group of four
  // and is refused.
  if (group != 3) return false;
  for (std::size_t k = i; k < text.size(); ++k)
    if (isComma(text[k])) return false;
  // The point and fraction are copied unchecked; numberOf decides whether they read.
  plain->append(text.substr(i));
  return true;
}

bool hasComma(std::u16string_view text) {
  for (const char16_t c : text)
    if (isComma(c)) return true;
  return false;
}

CoordinateReading grouped(std::u16string_view text) {
  rt::Text plain;
  if (!ungroup(trimmed(text), &plain)) return {0, CoordinateFault::MisplacedComma};
  return numberOf(plain);
}

}  // namespace

CoordinateReading readCoordinate(std::u16string_view text) {
  return hasComma(text) ? grouped(text) : numberOf(rt::Text(text));
}

CoordinateReading readCoordinate(const std::u16string& text) {
  return hasComma(text) ? grouped(text) : numberOf(text);
}

LinePointReading readLinePoint(std::u16string_view text) {
  std::size_t comma = std::u16string_view::npos, commas = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (isComma(text[i])) comma = i, ++commas;
  // Thousands commas land here too: "3,512,345.2,512,345.8" holds four commas and is NotAPair.
  if (commas != 1) {
    LinePointReading reading;
    reading.fault = CoordinateFault::NotAPair;
    return reading;
  }
  LinePointReading reading;
  const CoordinateReading first = numberOf(rt::Text(text.substr(0, comma)));
  if (!first.ok()) return reading.fault = first.fault, reading.part = 1, reading;
  const CoordinateReading second = numberOf(rt::Text(text.substr(comma + 1)));
  if (!second.ok()) return reading.fault = second.fault, reading.part = 2, reading;
  reading.first = first.value;
  reading.second = second.value;
  return reading;
}

}  // namespace angle

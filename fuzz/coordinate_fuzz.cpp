// The map coordinate and line-point readers on any UTF-16 text: they never raise; a value
// they give is finite and within the range they take; thousands commas change nothing
// but the commas; and a line from the origin to a point read projects any station read
// onto a finite place, inside the line unless the station lies beyond its ends.
#include <cmath>
#include <vector>

#include "angle/map_coordinate.h"
#include "angle/section_line.h"
#include "fuzz_input.h"
#include "runtime/convert.h"

namespace {

using fuzz::require;

bool inRange(double v) { return std::isfinite(v) && std::fabs(v) <= angle::kLargestCoordinate; }

void checkCoordinate(const rt::Text& text) {
  const angle::CoordinateReading reading = angle::readCoordinate(text);
  if (!reading.ok()) return;
  require(inRange(reading.value), "a coordinate read is finite and in range", fuzz::describe(text));
  rt::Text plain;
  for (const char16_t c : text)
    if (c != u',' && c != u'\uFF0C') plain += c;
  const auto number = fuzz::attempt([&] { return rt::textToDouble(plain); });
  require(number.ok && number.value == reading.value,
          "a coordinate is the number its text makes without the commas", fuzz::describe(text));
}

void checkLinePoint(const rt::Text& text) {
  const angle::LinePointReading reading = angle::readLinePoint(text);
  if (!reading.ok()) {
    require(reading.part >= 0 && reading.part <= 2, "a refused line point names a part", fuzz::describe(text));
    return;
  }
  require(inRange(reading.first) && inRange(reading.second), "a line point read is finite and in range",
          fuzz::describe(text));
  const std::vector<angle::MapPoint> points = {{0, 0}, {reading.first, reading.second}};
  if (angle::SectionLine::check(points) != angle::SectionLine::Fault::None) return;
  const angle::SectionLine line(points);
  const angle::Projection p = line.project({reading.second, -reading.first});
  require(std::isfinite(p.distance) && std::isfinite(p.offset) && p.azimuth >= 0 && p.azimuth < 360,
          "a projection is finite", fuzz::describe(text));
  require(p.beyondEnds || (p.distance >= 0 && p.distance <= line.length()),
          "a foot inside the line lies between its ends", fuzz::describe(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const rt::Text text = fuzz::decodeText(data, size);
  checkCoordinate(text);
  checkLinePoint(text);
  return 0;
}

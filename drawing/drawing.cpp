/*
 * Computes the box around a drawing, estimating each text's extent from its character count, and
 * cleans text for the writers. Bounds skips points that are not finite, and the first finite point
 * sets all four limits at once. cleanText keeps valid multibyte characters, puts U+FFFD for each
 * undecodable byte and a space for each control byte.
 */
#include "drawing.h"

#include <algorithm>
#include <cmath>

namespace drawing {
namespace {

double widthOf(const std::string& utf8, double height) {
  double width = 0;
  // A code point at or above U+2E80 counts 1.4 heights and any other counts 0.8. For example,
  // "ab中" at height 10 gives 8 + 8 + 14 = 30.
  forEachCodePoint(utf8, [&](char32_t c) { width += c >= 0x2E80 ? 1.4 * height : 0.8 * height; });
  return width;
}

}  // namespace

void Bounds::add(Point p) {
  // A NaN or infinite coordinate is dropped, so it can never reach the min and max below.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (empty) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    empty = false;
    return;
  }
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minY = std::min(minY, p.y);
  maxY = std::max(maxY, p.y);
}

Bounds boundsOf(const Drawing& drawing) {
  Bounds b;
  for (const Line& line : drawing.lines) b.add(line.from), b.add(line.to);
  for (const Polyline& polyline : drawing.polylines)
    for (const Point& p : polyline.points) b.add(p);
  for (const Circle& c : drawing.circles) {
    // A circle contributes the two opposite corners of its bounding square.
    b.add({c.centre.x - c.radius, c.centre.y - c.radius});
    b.add({c.centre.x + c.radius, c.centre.y + c.radius});
  }
  constexpr double kDegree = 3.14159265358979323846 / 180;
  for (const Text& t : drawing.texts) {
    const double w = widthOf(t.utf8, t.height), h = t.height;
    const double left = t.align == Align::Left ? 0 : t.align == Align::Centre ? -w / 2 : -w;
    // The box reaches 0.25 h below a Bottom anchor and is 1.25 h tall. Its left edge is 0, -w/2 or
    // -w from the anchor, by alignment.
    const double bottom = t.baseline == Baseline::Bottom ? -0.25 * h : t.baseline == Baseline::Middle ? -h / 2 : -h;
    const double c = std::cos(t.rotation * kDegree), s = std::sin(t.rotation * kDegree);
    // The four corners of the text box are rotated about the anchor before they are added.
    for (const double dx : {left, left + w})
      for (const double dy : {bottom, bottom + 1.25 * h})
        b.add({t.at.x + dx * c - dy * s, t.at.y + dx * s + dy * c});
  }
  return b;
}

std::string cleanText(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = rt::decodeUtf8(std::string_view(utf8).substr(i)).length;
    // A byte that starts no valid character becomes one U+FFFD, and decoding moves on by one byte.
    // Three bad bytes therefore give three replacement characters.
    if (n == 0) {
      out += "\uFFFD";
      ++i;
    } else if (n == 1 && (static_cast<unsigned char>(utf8[i]) < 0x20 || utf8[i] == 0x7F)) {
      out += ' ';
      ++i;
    } else {
      out.append(utf8, i, n);
      i += n;
    }
  }
  return out;
}

}  // namespace drawing

#include "drawing.h"

#include <algorithm>
#include <cmath>

namespace drawing {
namespace {

// The length of the valid UTF-8 character at bytes[i], 0 for none.
std::size_t characterAt(const std::string& bytes, std::size_t i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  if (lead < 0x80) return 1;
  std::size_t n;
  char32_t min;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2, min = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3, min = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4, min = 0x10000;
  else return 0;
  if (i + n > bytes.size()) return 0;
  char32_t c = lead & (0xFF >> (n + 1));
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

double widthOf(const std::string& utf8, double height) {
  double width = 0;
  forEachCodePoint(utf8, [&](char32_t c) { width += c >= 0x2E80 ? 1.4 * height : 0.8 * height; });
  return width;
}

}  // namespace

void Bounds::add(Point p) {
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
    b.add({c.centre.x - c.radius, c.centre.y - c.radius});
    b.add({c.centre.x + c.radius, c.centre.y + c.radius});
  }
  constexpr double kDegree = 3.14159265358979323846 / 180;
  for (const Text& t : drawing.texts) {
    const double w = widthOf(t.utf8, t.height), h = t.height;
    const double left = t.align == Align::Left ? 0 : t.align == Align::Centre ? -w / 2 : -w;
    const double bottom = t.baseline == Baseline::Bottom ? -0.25 * h : t.baseline == Baseline::Middle ? -h / 2 : -h;
    const double c = std::cos(t.rotation * kDegree), s = std::sin(t.rotation * kDegree);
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
    const std::size_t n = characterAt(utf8, i);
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

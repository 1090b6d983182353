#pragma once
// A neutral drawing: lines, polylines, circles and texts in drawing coordinates (x to the
// right, y up, one unit per map unit), each on a named layer with an AutoCAD colour
// number. Built once by whoever lays the picture out; the SVG and DXF writers only
// serialise it. Knows nothing of what is drawn. Texts are UTF-8. The C++ standard
// library, and the runtime's UTF-8 decoder.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/utf8.h"

namespace drawing {

struct Point {
  double x = 0, y = 0;
};

struct Layer {
  std::string name;    // ASCII letters, digits, '_' and '-', as DXF R12 allows
  int colour = 7;      // AutoCAD colour index, 1..255 (7 is black on paper)
  double weight = 1;   // line width on screen, in pixels (SVG; DXF R12 has none)
  bool dashed = false;
};

struct Line {
  Point from, to;
  int layer = 0;  // index into Drawing::layers
};

struct Polyline {
  std::vector<Point> points;
  int layer = 0;
};

struct Circle {
  Point centre;
  double radius = 0;
  int layer = 0;
};

enum class Align { Left, Centre, Right };
enum class Baseline { Bottom, Middle, Top };

struct Text {
  Point at;                 // the anchor, where the alignments put it
  std::string utf8;
  double height = 1;        // of a capital letter, in drawing units
  double rotation = 0;      // degrees, counter-clockwise about the anchor
  Align align = Align::Left;
  Baseline baseline = Baseline::Bottom;
  int layer = 0;
};

struct Drawing {
  std::string title;  // the picture's title, for the SVG's <title>
  std::vector<Layer> layers;
  std::vector<Line> lines;
  std::vector<Polyline> polylines;
  std::vector<Circle> circles;
  std::vector<Text> texts;

  // Adds a layer and returns its index.
  int addLayer(Layer layer) {
    layers.push_back(std::move(layer));
    return static_cast<int>(layers.size()) - 1;
  }
};

struct Bounds {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;
  void add(Point p);
};

// The box around everything drawn, texts estimated generously from their lengths (a
// Chinese character 1.4 times as wide as the text is high, others 0.8 times).
Bounds boundsOf(const Drawing& drawing);

// The UTF-8 text with each byte that starts no valid character replaced by U+FFFD and
// control characters by spaces: what both writers put in a file.
std::string cleanText(const std::string& utf8);

// Calls f(codePoint) for each character of valid UTF-8 (as cleanText leaves it).
template <typename F>
void forEachCodePoint(std::string_view utf8, F f) {
  while (!utf8.empty()) {
    const rt::Utf8Char c = rt::decodeUtf8(utf8);
    f(c.length ? c.codePoint : U'\uFFFD');
    utf8.remove_prefix(c.length ? c.length : 1);
  }
}

}  // namespace drawing

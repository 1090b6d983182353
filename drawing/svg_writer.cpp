/*
 * Writes a Drawing as an SVG document into an Output. Page maps drawing coordinates to page pixels
 * and turns y downward; writeSvg writes the header, an escaped title and a white background, then
 * one group per layer. Each layer's group is filled by scanning every line, polyline, circle and
 * text list for shapes on that layer, so the cost grows with layers times shapes. Every user
 * string passes through writeEscaped, and the final flush hands the last partial block to the
 * sink.
 */
#include "svg_writer.h"

#include <cstdio>

namespace drawing {
namespace {

// Written into a double-quoted attribute as it stands, so the face names use single quotes; a
// double quote here would end the attribute.
constexpr std::string_view kFontFamily =
    "SimSun, 'Songti SC', 'AR PL SungtiL GB', 'Noto Serif CJK SC', 'Noto Sans CJK SC', "
    "'Source Han Serif SC', 'WenQuanYi Micro Hei', 'Microsoft YaHei', serif";

// The RGB of the AutoCAD colours a drawing uses, on white paper: 7 is black there.
std::string rgbOf(int colour) {
  static constexpr const char* kBasic[] = {"#000000", "#FF0000", "#C8A000", "#00A000", "#00A0A0",
                                           "#0000FF", "#C000C0", "#000000", "#808080", "#C0C0C0"};
  // Any colour outside 0 to 9, negative ones included, is drawn black.
  return colour >= 0 && colour <= 9 ? kBasic[colour] : "#000000";
}

void writeEscaped(Output& out, const std::string& utf8) {
  const std::string clean = cleanText(utf8);
  std::size_t start = 0;
  // Unchanged runs are copied whole: for "a<b" it writes "a", then "&lt;", sets start to 2, and
  // the tail "b" follows the loop.
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const char c = clean[i];
    const char* entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : nullptr;
    // U+FFFE and U+FFFF are no XML characters.
    const bool nonCharacter = static_cast<unsigned char>(c) == 0xEF && i + 2 < clean.size() &&
                              static_cast<unsigned char>(clean[i + 1]) == 0xBF &&
                              static_cast<unsigned char>(clean[i + 2]) >= 0xBE;
    // The bytes EF BF BE and EF BF BF are replaced by U+FFFD, and i skips their two continuation
    // bytes.
    if (!entity && !nonCharacter) continue;
    out << std::string_view(clean).substr(start, i - start) << (entity ? entity : "\uFFFD");
    if (nonCharacter) i += 2;
    start = i + 1;
  }
  out << std::string_view(clean).substr(start);
}

class Page {
 public:
  Page(const Bounds& b, const SvgOptions& o) : b_(b), margin_(o.margin) {
    const double w = b.maxX - b.minX, h = b.maxY - b.minY;
    // Width sets the scale; a drawing with no width scales its height to options.width, and a
    // single point keeps scale 1. Example: 600 units across at width 1200 gives scale 2 and a page
    // 1200 + 48 = 1248 wide.
    scale_ = w > 0 ? o.width / w : h > 0 ? o.width / h : 1;
    width_ = w * scale_ + 2 * margin_;
    height_ = h * scale_ + 2 * margin_;
  }
  double x(double drawingX) const { return (drawingX - b_.minX) * scale_ + margin_; }
  // Drawing maxY lands on the top margin, so larger drawing y is higher on the page.
  double y(double drawingY) const { return (b_.maxY - drawingY) * scale_ + margin_; }
  double length(double drawingLength) const { return drawingLength * scale_; }
  double width() const { return width_; }
  double height() const { return height_; }

 private:
  Bounds b_;
  double margin_, scale_ = 1, width_ = 0, height_ = 0;
};

void point(Output& out, const Page& page, const char* xName, const char* yName, Point p) {
  out << ' ' << xName << "=\"";
  out.number(page.x(p.x), 2) << "\" " << yName << "=\"";
  out.number(page.y(p.y), 2) << '"';
}

}  // namespace

void writeSvg(const Drawing& drawing, Output& out, const SvgOptions& options) {
  const Page page(boundsOf(drawing), options);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  out.number(page.width(), 0) << "\" height=\"";
  out.number(page.height(), 0) << "\" viewBox=\"0 0 ";
  out.number(page.width(), 0) << ' ';
  out.number(page.height(), 0) << "\">\n<title>";
  writeEscaped(out, drawing.title);
  // A white page in plain numbers: some importers read no percentages.
  out << "</title>\n<rect x=\"0\" y=\"0\" width=\"";
  out.number(page.width(), 0) << "\" height=\"";
  out.number(page.height(), 0) << "\" fill=\"#FFFFFF\"/>\n";

  // One group per layer, named as in the DXF, each holding its shapes in drawing order.
  for (int layer = 0; layer < static_cast<int>(drawing.layers.size()); ++layer) {
    const Layer& l = drawing.layers[static_cast<std::size_t>(layer)];
    const std::string rgb = rgbOf(l.colour);
    out << "<g id=\"";
    writeEscaped(out, l.name);
    out << "\" stroke=\"" << rgb << "\" stroke-width=\"";
    out.number(l.weight, 2) << "\" fill=\"none\" stroke-linecap=\"round\"";
    if (l.dashed) out << " stroke-dasharray=\"6,4\"";
    out << ">\n";
    for (const Line& line : drawing.lines) {
      if (line.layer != layer) continue;
      out << "<line";
      point(out, page, "x1", "y1", line.from);
      point(out, page, "x2", "y2", line.to);
      out << "/>\n";
    }
    for (const Polyline& polyline : drawing.polylines) {
      if (polyline.layer != layer) continue;
      out << "<polyline points=\"";
      for (std::size_t i = 0; i < polyline.points.size(); ++i) {
        if (i) out << ' ';
        out.number(page.x(polyline.points[i].x), 2) << ',';
        out.number(page.y(polyline.points[i].y), 2);
      }
      out << "\"/>\n";
    }
    for (const Circle& circle : drawing.circles) {
      if (circle.layer != layer) continue;
      out << "<circle";
      point(out, page, "cx", "cy", circle.centre);
      out << " r=\"";
      // The layer colour fills the circle as well as stroking it.
      out.number(page.length(circle.radius), 2) << "\" fill=\"" << rgb << "\"/>\n";
    }
    bool anyText = false;
    for (const Text& text : drawing.texts) {
      if (text.layer != layer) continue;
      if (!anyText) {
        out << "<g stroke=\"none\" fill=\"" << rgb << "\" font-family=\"" << kFontFamily << "\">\n";
        anyText = true;
      }
      const double size = page.length(text.height);
      // SVG places text on its baseline; the other baselines are moved there by hand,
      // since dominant-baseline is read differently from viewer to viewer.
      const double shift = text.baseline == Baseline::Bottom ? 0 : text.baseline == Baseline::Middle ? 0.5 * size : size;
      const double x = page.x(text.at.x), y = page.y(text.at.y);
      out << "<text x=\"";
      out.number(x, 2) << "\" y=\"";
      // For a Top text 10 px high, the baseline goes 10 px below the anchor; for Middle, 5 px.
      out.number(y + shift, 2) << "\" font-size=\"";
      // Text 7.2 px high gets font-size 10.
      out.number(size / 0.72, 2) << '"';  // a capital is about 0.72 of the font size
      if (text.align != Align::Left) out << " text-anchor=\"" << (text.align == Align::Centre ? "middle" : "end") << '"';
      if (text.rotation != 0) {
        out << " transform=\"rotate(";
        // Negated because y points down, which turns the drawing's counterclockwise angle the same
        // way on the page; the turn is about the unshifted anchor.
        out.number(-text.rotation, 3) << ' ';
        out.number(x, 2) << ' ';
        out.number(y, 2) << ")\"";
      }
      out << '>';
      writeEscaped(out, text.utf8);
      out << "</text>\n";
    }
    if (anyText) out << "</g>\n";
    out << "</g>\n";
  }
  out << "</svg>\n";
  // Without this, anything under a block stays buffered, as do single chars, which never trigger a
  // flush.
  out.flush();
}

}  // namespace drawing

/*
 * Writes a Drawing as an ASCII DXF R12 file in one pass: a HEADER with the extents, then TABLES
 * for line types, layers and the text style, an empty BLOCKS section, the entities and finally
 * EOF. Every value goes through group, which writes the code and then the value, each on its own
 * line. Doubles are written by Output::number with at most six decimals. Text passes through
 * encode: it is cleaned, then each code point becomes a DXF escape, ASCII, GBK bytes or a \U+
 * escape.
 */
#include "dxf_writer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gbk.h"

namespace drawing {
namespace {

std::string encode(const std::string& utf8) {
  std::u32string text;
  // The text is decoded to code points first, so that a percent sign can look at both of its
  // neighbours.
  forEachCodePoint(cleanText(utf8), [&](char32_t c) { text.push_back(c); });
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'°') {
      out += "%%d";
    } else if (c == U'%') {
      // Two percent signs start a control code; in a run of them each is written "%%%",
      // which reads back as one. A lone one stays as it is.
      const bool inRun = (i > 0 && text[i - 1] == U'%') || (i + 1 < text.size() && text[i + 1] == U'%');
      out += inRun ? "%%%" : "%";
    } else if (c == U'^') {
      out += "^ ";  // a caret alone would start a control character
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (!appendGbk(c, out)) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out;
}

// A group: its code right-aligned in three columns, as AutoCAD writes them, then the value.
void group(Output& out, int code, std::string_view value) {
  char text[8];
  // "%3d" pads the code to three columns: 0 gives "  0" and 10 gives " 10".
  std::snprintf(text, sizeof text, "%3d\n", code);
  out << text << value << '\n';
}

void group(Output& out, int code, double value) {
  char text[8];
  std::snprintf(text, sizeof text, "%3d\n", code);
  out << text;
  // At most six decimals, with trailing zeros dropped; a value that rounds to zero is written 0.
  out.number(value, 6) << '\n';
}

void group(Output& out, int code, int value) { group(out, code, std::to_string(value)); }

// The coordinates use code, code + 10 and code + 20 for x, y and z, with z always 0. For example,
// 10/20/30 is a first point and 11/21/31 a second.
void xy(Output& out, int code, Point p) {
  group(out, code, p.x);
  group(out, code + 10, p.y);
  group(out, code + 20, 0.0);
}

void entity(Output& out, std::string_view type, const Drawing& drawing, int layer) {
  group(out, 0, type);
  // layer indexes drawing.layers. It is not a position in the DXF layer table, which has layer 0
  // put in front.
  group(out, 8, drawing.layers[static_cast<std::size_t>(layer)].name);
}

void header(Output& out, const Bounds& b) {
  group(out, 0, "SECTION");
  group(out, 2, "HEADER");
  group(out, 9, "$ACADVER");
  // AC1009 is the version string R12 readers expect.
  group(out, 1, "AC1009");
  group(out, 9, "$DWGCODEPAGE");
  group(out, 3, "ANSI_936");
  // Metres, and metric drawing defaults.
  group(out, 9, "$INSUNITS");
  group(out, 70, 6);
  group(out, 9, "$MEASUREMENT");
  group(out, 70, 1);
  group(out, 9, "$EXTMIN");
  xy(out, 10, {b.minX, b.minY});
  group(out, 9, "$EXTMAX");
  xy(out, 10, {b.maxX, b.maxY});
  group(out, 9, "$LIMMIN");
  group(out, 10, b.minX);
  group(out, 20, b.minY);
  group(out, 9, "$LIMMAX");
  group(out, 10, b.maxX);
  group(out, 20, b.maxY);
  group(out, 0, "ENDSEC");
}

void tables(Output& out, const Drawing& drawing, double dash) {
  group(out, 0, "SECTION");
  group(out, 2, "TABLES");

  group(out, 0, "TABLE");
  group(out, 2, "LTYPE");
  // The flag 2 here counts the two line types written below: CONTINUOUS and DASHED.
  group(out, 70, 2);
  group(out, 0, "LTYPE");
  group(out, 2, "CONTINUOUS");
  group(out, 70, 0);
  group(out, 3, "Solid line");
  group(out, 72, 65);
  group(out, 73, 0);
  group(out, 40, 0.0);
  group(out, 0, "LTYPE");
  group(out, 2, "DASHED");
  group(out, 70, 0);
  group(out, 3, "__ __ __ __");
  group(out, 72, 65);
  group(out, 73, 2);
  // The pattern is one dash followed by a gap half as long, 1.5 dash in all. With dash 5 the dash
  // is 5, the gap -2.5 and the total 7.5.
  group(out, 40, 1.5 * dash);
  group(out, 49, dash);
  group(out, 49, -0.5 * dash);
  group(out, 0, "ENDTAB");

  group(out, 0, "TABLE");
  group(out, 2, "LAYER");
  // The layer count is the drawing's layers plus the layer 0 added below.
  group(out, 70, static_cast<int>(drawing.layers.size()) + 1);
  // Layer 0 exists in every drawing; AutoCAD adds it if missing, but some importers do not.
  std::vector<Layer> layers = {{"0", 7, 1, false}};
  layers.insert(layers.end(), drawing.layers.begin(), drawing.layers.end());
  for (const Layer& layer : layers) {
    group(out, 0, "LAYER");
    group(out, 2, layer.name);
    group(out, 70, 0);
    group(out, 62, layer.colour);
    group(out, 6, layer.dashed ? "DASHED" : "CONTINUOUS");
  }
  group(out, 0, "ENDTAB");

  // Latin letters in txt.shx and Chinese in gbcbig.shx, the big font Chinese AutoCAD
  // drawings use; importers without them substitute their own faces.
  group(out, 0, "TABLE");
  group(out, 2, "STYLE");
  group(out, 70, 1);
  group(out, 0, "STYLE");
  group(out, 2, "STANDARD");
  group(out, 70, 0);
  // A fixed height of 0 lets each TEXT set its own height with code 40.
  group(out, 40, 0.0);
  group(out, 41, 0.8);
  group(out, 50, 0.0);
  group(out, 71, 0);
  group(out, 42, 2.5);
  group(out, 3, "txt");
  group(out, 4, "gbcbig");
  group(out, 0, "ENDTAB");

  group(out, 0, "ENDSEC");
}

}  // namespace

std::string dxfText(const std::string& utf8) {
  return encode(utf8);
}

void writeDxf(const Drawing& drawing, Output& out) {
  Bounds b = boundsOf(drawing);
  // An empty drawing gets a box at the origin, so the header's extents are zeros rather than
  // unset.
  if (b.empty) b.add({0, 0});
  const double extent = std::max(b.maxX - b.minX, b.maxY - b.minY);
  header(out, b);
  // The dash is 1/200 of the larger side of the box; an extent of 1000 gives a dash of 5. A zero
  // extent, such as a single point, gives a dash of 1.
  tables(out, drawing, extent > 0 ? extent / 200 : 1);
  group(out, 0, "SECTION");
  group(out, 2, "BLOCKS");
  group(out, 0, "ENDSEC");
  group(out, 0, "SECTION");
  group(out, 2, "ENTITIES");
  for (const Line& line : drawing.lines) {
    entity(out, "LINE", drawing, line.layer);
    xy(out, 10, line.from);
    xy(out, 11, line.to);
  }
  for (const Polyline& polyline : drawing.polylines) {
    entity(out, "POLYLINE", drawing, polyline.layer);
    // Code 66 set to 1 says VERTEX entities follow, ended by SEQEND. The 0,0 point is the
    // polyline's own placeholder point, and flag 70 set to 0 leaves the polyline open.
    group(out, 66, 1);
    xy(out, 10, {0, 0});
    group(out, 70, 0);
    for (const Point& p : polyline.points) {
      entity(out, "VERTEX", drawing, polyline.layer);
      xy(out, 10, p);
    }
    entity(out, "SEQEND", drawing, polyline.layer);
  }
  for (const Circle& circle : drawing.circles) {
    entity(out, "CIRCLE", drawing, circle.layer);
    xy(out, 10, circle.centre);
    group(out, 40, circle.radius);
  }
  for (const Text& text : drawing.texts) {
    entity(out, "TEXT", drawing, text.layer);
    xy(out, 10, text.at);
    group(out, 40, text.height);
    group(out, 1, encode(text.utf8));
    // Rotation is written only when it is not zero.
    if (text.rotation != 0) group(out, 50, text.rotation);
    group(out, 7, "STANDARD");
    // Align maps to code 72 as 0, 1, 2, and Baseline maps to code 73 as 0, 2, 3 for Bottom, Middle
    // and Top.
    const int align = text.align == Align::Left ? 0 : text.align == Align::Centre ? 1 : 2;
    const int baseline = text.baseline == Baseline::Bottom ? 0 : text.baseline == Baseline::Middle ? 2 : 3;
    // A text that is both left-aligned and Bottom omits 72, 11 and 73, so code 10 alone places it.
    if (align != 0 || baseline != 0) {
      group(out, 72, align);
      xy(out, 11, text.at);  // an aligned text is placed by this second point
      group(out, 73, baseline);
    }
  }
  group(out, 0, "ENDSEC");
  group(out, 0, "EOF");
  out.flush();
}

}  // namespace drawing

// Writes a small drawing of every kind of entity, with Chinese texts, as SVG and DXF, for
// check_picture.py to read back: sample_drawing OUT.svg OUT.dxf
#include <cstdio>
#include <fstream>

#include "drawing/dxf_writer.h"
#include "drawing/svg_writer.h"

// Returns 2 unless exactly two paths are given, the SVG path first.
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  drawing::Drawing d;
  d.title = "剖面 A–B";
  const int axis = d.addLayer({"AXIS", 7, 1.2});
  const int bends = d.addLayer({"BENDS", 5, 1, true});
  const int ticks = d.addLayer({"TICKS", 1, 2});
  const int labels = d.addLayer({"LABELS", 7});
  d.lines.push_back({{0, 0}, {1000, 0}, axis});
  d.lines.push_back({{600, 0}, {600, 300}, bends});
  d.polylines.push_back({{{0, 100}, {600, 250}, {1000, 150}}, axis});
  d.circles.push_back({{300, 150}, 3, ticks});
  d.lines.push_back({{280, 160}, {320, 140}, ticks});
  d.texts.push_back({{300, 170}, "P1 120°∠45°", 15, 0, drawing::Align::Centre, drawing::Baseline::Bottom, labels});
  d.texts.push_back({{-20, 150}, "高程 (m)", 15, 90, drawing::Align::Centre, drawing::Baseline::Bottom, labels});
  d.texts.push_back({{1000, -20}, "距离 1000", 15, 0, drawing::Align::Right, drawing::Baseline::Top, labels});
  // argv[1] receives the SVG and argv[2] the DXF. Binary mode passes the GBK bytes and the line
  // ends through untranslated.
  for (int i = 1; i <= 2; ++i) {
    std::ofstream file(argv[i], std::ios::binary);
    drawing::Output out([&](std::string_view bytes) { file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
    if (i == 1) drawing::writeSvg(d, out);
    else drawing::writeDxf(d, out);
    // A failed open or write leaves the stream failed, and the program returns 1 without writing
    // the next file.
    if (!file) return 1;
  }
  return 0;
}

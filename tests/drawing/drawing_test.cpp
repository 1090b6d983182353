/*
 * Checks the drawing writers by collecting their output in strings: how DXF encodes text, how
 * numbers are written whatever the locale, how SVG escapes texts and maps coordinates, and which
 * header, layer and entity groups a DXF file holds. Each writer is handed an Output whose callback
 * appends every byte run it is given, so a test searches one string for the fragments it expects.
 */
#include <gtest/gtest.h>

#include <string>

#include "drawing/drawing.h"
#include "drawing/dxf_writer.h"
#include "drawing/svg_writer.h"

namespace {

// svgOf and dxfOf differ only in the writer they call; each uses default options and returns the
// accumulated file text.
std::string svgOf(const drawing::Drawing& d) {
  std::string text;
  drawing::Output out([&](std::string_view bytes) { text += bytes; });
  drawing::writeSvg(d, out);
  return text;
}

std::string dxfOf(const drawing::Drawing& d) {
  std::string text;
  drawing::Output out([&](std::string_view bytes) { text += bytes; });
  drawing::writeDxf(d, out);
  return text;
}

// Each case pairs UTF-8 input with the bytes dxfText gives. Characters in GBK come out as its
// bytes, the degree sign becomes the %%d code, and a %%d the user typed is written so it is not
// read as that code. A caret gets a space after it, a line break becomes a space, and a character
// GBK lacks becomes a \U+ escape.
TEST(DxfText, writes_gbk_and_autocad_codes) {
  const struct {
    std::string utf8, dxf;
  } cases[] = {
      {"P1", "P1"},
      {"剖面", "\xC6\xCA\xC3\xE6"},            // GBK, as code page 936 reads it
      {"120°∠45°", "120%%d\xA1\xCF" "45%%d"},  // ∠ is in GBK; the degree sign as its code
      {"5%", "5%"},
      {"%%d", "%%%%%%d"},                      // not the degree code the user did not write
      {"a^b", "a^ b"},
      {"x\ny", "x y"},                         // a line break would end the group
      {"\xFF", "\\U+FFFD"},                    // a stray byte is U+FFFD, which GBK lacks
      {"😀", "\\U+1F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(drawing::dxfText(c.utf8), c.dxf);
  }
}

// A value that rounds to zero is written as 0 without a sign, as -0.00001 at 4 decimals shows.
// Trailing zeros are dropped, and 1e20 is written in full digits with no exponent.
TEST(Output, writes_numbers_in_plain_decimal_whatever_the_locale) {
  const struct {
    double value;
    int decimals;
    std::string text;
  } cases[] = {
      {0, 4, "0"}, {-0.0, 4, "0"}, {-0.00001, 4, "0"}, {12.5, 4, "12.5"}, {1e20, 2, "100000000000000000000"},
      {-3.14159265, 3, "-3.142"}, {100, 0, "100"}, {0.1 + 0.2, 6, "0.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text;
    drawing::Output out([&](std::string_view bytes) { text += bytes; });
    out.number(c.value, c.decimals);
    // The check comes after flush, so everything number produced has gone through the callback.
    out.flush();
    EXPECT_EQ(text, c.text);
  }
}

TEST(Svg, escapes_texts_and_keeps_them_one_line) {
  drawing::Drawing d;
  d.title = "a < b & \"c\"";
  const int layer = d.addLayer({"LABELS", 7});
  // This text holds markup characters, a control byte and a stray byte. The expected output shows
  // < > & escaped, the \x01 written as a space and the \xFF replaced by U+FFFD.
  d.texts.push_back({{0, 0}, "剖面 <1>&\x01\xFF", 1, 0, drawing::Align::Left, drawing::Baseline::Bottom, layer});
  d.lines.push_back({{0, 0}, {10, 5}, layer});
  const std::string svg = svgOf(d);
  EXPECT_NE(svg.find("<title>a &lt; b &amp; &quot;c&quot;</title>"), std::string::npos);
  EXPECT_NE(svg.find(">剖面 &lt;1&gt;&amp; \uFFFD</text>"), std::string::npos);
  // Whatever the texts hold, the file must contain no script element and no href.
  EXPECT_EQ(svg.find("<script"), std::string::npos);
  EXPECT_EQ(svg.find("href"), std::string::npos);
}

TEST(Svg, turns_y_downward_and_scales_to_the_page) {
  drawing::Drawing d;
  const int layer = d.addLayer({"AXIS", 7});
  d.lines.push_back({{0, 0}, {100, 50}, layer});
  drawing::SvgOptions options;
  options.width = 200;
  options.margin = 10;
  std::string svg;
  drawing::Output out([&](std::string_view bytes) { svg += bytes; });
  drawing::writeSvg(d, out, options);
  // The drawing is 100 by 50, and a width of 200 scales it by 2 to 200 by 100. A margin of 10 on
  // each side gives a 220 by 120 page. With y turned downward, (0,0) lands at (10,110) and
  // (100,50) at (210,10).
  EXPECT_NE(svg.find("width=\"220\" height=\"120\""), std::string::npos);
  EXPECT_NE(svg.find("<line x1=\"10\" y1=\"110\" x2=\"210\" y2=\"10\"/>"), std::string::npos);
}

TEST(Dxf, names_its_code_page_units_layers_and_entities) {
  drawing::Drawing d;
  const int axis = d.addLayer({"AXIS", 7});
  const int bends = d.addLayer({"BENDS", 5, 1, true});
  d.lines.push_back({{0, 0}, {100, 0}, axis});
  d.polylines.push_back({{{0, 0}, {1, 1}, {2, 0}}, bends});
  d.texts.push_back({{5, 5}, "北", 2, 90, drawing::Align::Centre, drawing::Baseline::Middle, axis});
  const std::string dxf = dxfOf(d);
  // Each fragment is a group code and value pair: version AC1009, code page ANSI_936 and INSUNITS
  // 6. The layer whose fourth field is true gets linetype DASHED. The text is written as its GBK
  // bytes with rotation 90 in group 50 and justification groups 72 and 73. The polyline ends with
  // SEQEND on its own layer.
  for (const char* expected :
       {"$ACADVER\n  1\nAC1009\n", "$DWGCODEPAGE\n  3\nANSI_936\n", "$INSUNITS\n 70\n6\n",
        "  0\nLAYER\n  2\nBENDS\n 70\n0\n 62\n5\n  6\nDASHED\n", "  0\nLINE\n  8\nAXIS\n",
        "  1\n\xB1\xB1\n 50\n90\n", " 72\n1\n", " 73\n2\n", "  0\nSEQEND\n  8\nBENDS\n", "  0\nEOF\n"}) {
    SCOPED_TRACE(expected);
    EXPECT_NE(dxf.find(expected), std::string::npos);
  }
}

}  // namespace

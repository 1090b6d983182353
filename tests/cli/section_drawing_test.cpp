/*
 * Calls cli::sectionDrawing with a section line, a vertical exaggeration, stations and label
 * words, then checks the returned drawing::Drawing as data rather than as a rendered file.
 * Stations become circles, lines carry a layer index, and texts are found by their UTF-8 content,
 * rotation and baseline. A larger elevation gets a larger y, and the tests rely on this when they
 * compare heights. Cases cover stations without elevation, bend lines and segment azimuths,
 * exaggeration and tick tilt, room above the distance axis, and how many labels the elevation axis
 * gets.
 */
#include "cli/section_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The last word ends in a space because it prefixes each segment's azimuth label, as in "azimuth
// 90°".
const cli::SectionWords kWords = {"title", "distance", "elevation", "azimuth "};

// Returns the index of the first layer with that name, or −1 when no layer has it; lines name
// their layer by this index.
int layerNamed(const drawing::Drawing& d, const char* name) {
  for (std::size_t i = 0; i < d.layers.size(); ++i)
    if (d.layers[i].name == name) return static_cast<int>(i);
  return -1;
}

// The line runs 600 east and then 400 north, so its one bend is at 600 along it and the two
// segments' azimuths are 90° and 0°. A station's first field is its distance along the line and
// NAN means no elevation; the station at 800 lies past the bend.
TEST(SectionDrawing, sets_stations_without_elevations_on_a_datum_line) {
  const angle::SectionLine line({{0, 0}, {600, 0}, {600, 400}});
  const std::vector<cli::SectionStation> stations = {{100, NAN, 30, "A", "90∠30"}, {800, NAN, -10, "B", "270∠10"}};
  const drawing::Drawing d = cli::sectionDrawing(line, 5, stations, kWords);
  ASSERT_EQ(d.circles.size(), 2u);
  EXPECT_EQ(d.circles[0].centre.y, 0);
  EXPECT_EQ(d.circles[1].centre.x, 800);
  // No elevation axis: no text stands on end.
  EXPECT_TRUE(std::none_of(d.texts.begin(), d.texts.end(), [](const drawing::Text& t) { return t.rotation != 0; }));
  // One dashed line at the one bend, at 600 along the line, and each segment's azimuth.
  const int bends = layerNamed(d, cli::kBendsLayer);
  ASSERT_GE(bends, 0);
  EXPECT_TRUE(d.layers[static_cast<std::size_t>(bends)].dashed);
  const auto bendLines = std::count_if(d.lines.begin(), d.lines.end(), [&](const drawing::Line& l) { return l.layer == bends; });
  EXPECT_EQ(bendLines, 1);
  const auto labelled = [&](const std::string& text) {
    return std::any_of(d.texts.begin(), d.texts.end(), [&](const drawing::Text& t) { return t.utf8 == text; });
  };
  EXPECT_TRUE(labelled("azimuth 90°"));
  EXPECT_TRUE(labelled("azimuth 0°"));
  EXPECT_TRUE(labelled("90∠30"));
  // The distance axis's numbers stand below the ticks and the attitudes written under them.
  const auto text = [&](const std::string& utf8) {
    return *std::find_if(d.texts.begin(), d.texts.end(), [&](const drawing::Text& t) { return t.utf8 == utf8; });
  };
  for (const char* attitude : {"90∠30", "270∠10"}) {
    SCOPED_TRACE(attitude);
    const drawing::Text a = text(attitude), number = text("100");
    ASSERT_EQ(a.baseline, drawing::Baseline::Top);
    ASSERT_EQ(number.baseline, drawing::Baseline::Top);
    // Both texts hang from their top. The number's top must lie more than 1.25 attitude heights
    // below the attitude's top, which leaves a quarter of a height clear under the attitude.
    EXPECT_LT(number.at.y, a.at.y - 1.25 * a.height);
  }
  for (const drawing::Line& l : d.lines)
    if (l.layer == layerNamed(d, cli::kTicksLayer)) {
      EXPECT_GT(std::min(l.from.y, l.to.y), text("100").at.y);
    }
}

TEST(SectionDrawing, exaggerates_elevations_and_tilts_each_tick_down_toward_greater_distance) {
  const angle::SectionLine line({{0, 0}, {1000, 0}});
  const std::vector<cli::SectionStation> stations = {{200, 100, 30, "A", ""}, {700, 150, -45, "B", ""}};
  const drawing::Drawing d = cli::sectionDrawing(line, 2, stations, kWords);
  // Exaggeration 2 turns elevation 100 into y 200 and elevation 150 into y 300.
  EXPECT_EQ(d.circles[0].centre.y, 200);
  EXPECT_EQ(d.circles[1].centre.y, 300);
  const int ticks = layerNamed(d, cli::kTicksLayer);
  std::vector<drawing::Line> tickLines;
  std::copy_if(d.lines.begin(), d.lines.end(), std::back_inserter(tickLines),
               [&](const drawing::Line& l) { return l.layer == ticks; });
  ASSERT_EQ(tickLines.size(), 2u);
  // The third station field sets the tick: 30 is drawn sloping down at −30° and −45 sloping up at
  // 45°, measured in drawing units.
  const double expected[] = {-30, 45};
  for (std::size_t i = 0; i < 2; ++i) {
    const drawing::Line& l = tickLines[i];
    EXPECT_NEAR(std::atan2(l.to.y - l.from.y, l.to.x - l.from.x) * 180 / std::numbers::pi, expected[i], 1e-9);
    EXPECT_NEAR((l.from.x + l.to.x) / 2, d.circles[i].centre.x, 1e-9);  // centred on the station
  }
  // The elevation axis stands on end, with its title beside it.
  EXPECT_TRUE(std::any_of(d.texts.begin(), d.texts.end(), [](const drawing::Text& t) { return t.rotation == 90; }));
}

TEST(SectionDrawing, keeps_the_ticks_and_attitudes_above_the_distance_axis) {
  const struct {
    double ratio;
    std::vector<double> elevations;
  } cases[] = {
      {1, {100, 100, 100}},  // a flat section: the axis still leaves room under the stations
      {1, {100, 101, 100}},
      {5, {1280, 1280, 1280}},
      {2, {1205, 1335, 1240}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    const angle::SectionLine line({{0, 0}, {1000, 0}});
    std::vector<cli::SectionStation> stations;
    for (std::size_t i = 0; i < c.elevations.size(); ++i)
      stations.push_back({100 + 300.0 * static_cast<double>(i), c.elevations[i], i % 2 ? 89.0 : -60.0, "", "90∠89"});
    const drawing::Drawing d = cli::sectionDrawing(line, c.ratio, stations, kWords);
    const double axisY = d.lines.front().from.y;  // the distance axis comes first
    for (const drawing::Line& l : d.lines)
      if (l.layer == layerNamed(d, cli::kTicksLayer)) {
        EXPECT_GT(std::min(l.from.y, l.to.y), axisY);
      }
    for (const drawing::Text& t : d.texts)
      if (t.utf8 == "90∠89") {
        // The attitude text's lowest point, 1.25 heights below its top anchor, must stay above the
        // axis.
        EXPECT_GT(t.at.y - 1.25 * t.height, axisY);
      }
  }
}

TEST(SectionDrawing, labels_the_elevation_axis_a_few_times_whatever_the_numbers) {
  const struct {
    double length, elevation;
  } cases[] = {
      {1000, 1280},
      {1e-3, 999999999999999.9},  // a step finer than the elevations' last digit
      {1e-8, 999999999999999.9},
      {1e15, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.elevation));
    const angle::SectionLine line({{0, 0}, {c.length, 0}});
    const drawing::Drawing d = cli::sectionDrawing(line, 1, {{c.length / 2, c.elevation, 10, "A", ""}}, kWords);
    EXPECT_LT(d.texts.size(), 40u);
    EXPECT_GT(d.texts.size(), 10u);
  }
}

}  // namespace

#include "angle/section_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

namespace {

using angle::MapPoint;
using angle::SectionLine;

std::string at(MapPoint p) {
  std::ostringstream s;
  s << "(" << p.east << ", " << p.north << ")";
  return s.str();
}

TEST(SectionLine, measures_the_azimuth_clockwise_from_north) {
  const struct {
    MapPoint to;
    double azimuth;
  } cases[] = {
      {{0, 10}, 0}, {{10, 0}, 90}, {{0, -10}, 180}, {{-10, 0}, 270},
      {{10, 10}, 45}, {{10, -10}, 135}, {{-10, -10}, 225}, {{-10, 10}, 315},
      {{1e-300, 10}, 0},  // a hair east of north stays in [0, 360)
      {{-1e-300, 10}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(at(c.to));
    EXPECT_NEAR(angle::azimuthOf({0, 0}, c.to), c.azimuth, 1e-12);
    EXPECT_LT(angle::azimuthOf({0, 0}, c.to), 360);
  }
}

TEST(SectionLine, projects_onto_the_nearest_point_of_the_polyline) {
  // East 100, then north 100: a bend at (100, 0).
  const SectionLine line({{0, 0}, {100, 0}, {100, 100}});
  const struct {
    MapPoint station;
    double distance, offset, azimuth;
    std::size_t segment;
    bool beyond;
  } cases[] = {
      {{30, -20}, 30, 20, 90, 0, false},     // south of an eastward line: to its right
      {{30, 20}, 30, -20, 90, 0, false},     // north: to its left
      {{60, 0}, 60, 0, 90, 0, false},        // on the line
      {{90, 60}, 160, -10, 0, 1, false},     // nearer the second segment, which decides the azimuth
      {{110, 40}, 140, 10, 0, 1, false},
      {{120, -20}, 100, 20 * std::sqrt(2.0), 90, 0, false},  // off the outer side of the bend
      {{100, 0}, 100, 0, 90, 0, false},      // on the bend itself: the earlier segment
      {{90, 10}, 90, -10, 90, 0, false},     // inside the bend, equally near both: the earlier
      {{-30, 5}, -30, -5, 90, 0, true},      // before the start: on along the first segment
      {{95, 130}, 230, -5, 0, 1, true},      // after the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(at(c.station));
    const angle::Projection p = line.project(c.station);
    EXPECT_NEAR(p.distance, c.distance, 1e-9);
    EXPECT_NEAR(p.offset, c.offset, 1e-9);
    EXPECT_EQ(p.azimuth, c.azimuth);
    EXPECT_EQ(p.segment, c.segment);
    EXPECT_EQ(p.beyondEnds, c.beyond);
  }
  EXPECT_EQ(line.length(), 200);
  EXPECT_EQ(line.distanceTo(1), 100);
}

TEST(SectionLine, takes_the_side_past_a_bend_from_the_segment_beyond_it) {
  // A station on the prolongation of the first segment past the bend lies off the second
  // one: to its left where the line turns right, to its right where it turns left.
  const struct {
    MapPoint turn;
    MapPoint station;
    double offset;
  } cases[] = {
      {{100, -100}, {110, 0}, -10},     // turning right (south): east of it is the left
      {{100, -100}, {110, 1e-3}, -10},  // a hair off the prolongation agrees
      {{100, 100}, {110, 0}, 10},       // turning left (north): east of it is the right
      {{200, 0}, {150, 0}, 0},          // straight on: on the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(at(c.turn) + " " + at(c.station));
    const angle::Projection p = SectionLine({{0, 0}, {100, 0}, c.turn}).project(c.station);
    EXPECT_NEAR(p.offset, c.offset, 1e-6);
    EXPECT_FALSE(p.beyondEnds);
  }
}

TEST(SectionLine, keeps_the_sign_of_the_offset_on_an_oblique_line) {
  // Toward the north-east, 3-4-5 triangles.
  const SectionLine line({{0, 0}, {30, 40}});
  const angle::Projection right = line.project({40, 20});
  EXPECT_NEAR(right.distance, 40, 1e-12);
  EXPECT_NEAR(right.offset, 20, 1e-12);
  const angle::Projection left = line.project({-8, 44});
  EXPECT_NEAR(left.distance, 30.4, 1e-12);
  EXPECT_NEAR(left.offset, -32.8, 1e-12);
  EXPECT_NEAR(line.azimuth(0), 36.86989764584402, 1e-12);
}

TEST(SectionLine, refuses_points_that_make_no_line) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::vector<MapPoint> points;
    SectionLine::Fault fault;
    std::size_t culprit;
  } cases[] = {
      {{}, SectionLine::Fault::TooFewPoints, 0},
      {{{1, 2}}, SectionLine::Fault::TooFewPoints, 0},
      {{{1, 2}, {3, 4}, {3, 4}}, SectionLine::Fault::RepeatedPoint, 2},
      {{{0, 0}, {1.4e-299, 0}}, SectionLine::Fault::RepeatedPoint, 1},
      {{{1, 2}, {inf, 4}}, SectionLine::Fault::NotFinite, 1},
      {{{-1e200, 0}, {1e200, 0}}, SectionLine::Fault::NotFinite, 1},
      {{{1, 2}, {3, 4}, {1, 2}}, SectionLine::Fault::None, 2},  // back to the start is a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points.size());
    std::size_t culprit = 99;
    EXPECT_EQ(SectionLine::check(c.points, &culprit), c.fault);
    if (c.points.size() > 1) {
      EXPECT_EQ(culprit, c.culprit);
    }
  }
  EXPECT_THROW(SectionLine({{1, 2}}), std::invalid_argument);
}

}  // namespace

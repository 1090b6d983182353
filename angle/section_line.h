#pragma once
// A section line on the map: a polyline of two or more points, and the perpendicular
// projection of a station onto it, as cross-section tools make it: the nearest point of
// the line, the distance along the line to it from the first point, the signed offset
// (positive to the right looking along the line) and the azimuth of the segment it lies
// on. Plane geometry in map units (metres, or any unit the points share); the C++
// standard library only.
#include <cstddef>
#include <vector>

namespace angle {

struct MapPoint {
  double east = 0;
  double north = 0;
};

struct Projection {
  double distance = 0;      // along the line from its first point to the foot
  double offset = 0;        // station to foot; positive to the right looking along the line
  double azimuth = 0;       // of the segment the foot lies on, clockwise from north, [0, 360)
  std::size_t segment = 0;  // index of that segment, from 0
  bool beyondEnds = false;  // the perpendicular foot falls before the first point or after
                            // the last: the foot is then that end point
};

class SectionLine {
 public:
  // What is wrong with the points given for a line.
  enum class Fault { None, TooFewPoints, RepeatedPoint, NotFinite };

  // The fault of points as a line, and the index of the point to blame (the second of
  // two equal neighbours, or two too close for their distance squared to be above 0);
  // None when they make a line.
  static Fault check(const std::vector<MapPoint>& points, std::size_t* culprit = nullptr);

  // points must pass check(); a line that does not is a programming error (std::invalid_argument).
  explicit SectionLine(std::vector<MapPoint> points);

  // The projection of a station onto the nearest point of the line. On a tie between
  // two segments (a station on the bisector of a bend) the earlier segment is taken.
  Projection project(MapPoint station) const;

  const std::vector<MapPoint>& points() const noexcept { return points_; }
  std::size_t segments() const noexcept { return points_.size() - 1; }
  // Distance along the line to points()[i]; the last one is the line's length.
  double distanceTo(std::size_t point) const { return starts_[point]; }
  double length() const noexcept { return starts_.back(); }
  // Azimuth of segment i, clockwise from north in degrees, [0, 360).
  double azimuth(std::size_t segment) const { return azimuths_[segment]; }

 private:
  std::vector<MapPoint> points_;
  std::vector<double> starts_;    // distance along the line to each point
  std::vector<double> azimuths_;  // of each segment
};

// The azimuth from a to b, clockwise from north in degrees, [0, 360); 0 when a == b.
double azimuthOf(MapPoint a, MapPoint b) noexcept;

}  // namespace angle

#include "section_line.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace angle {
namespace {

struct Foot {
  double t = 0;         // along the segment, 0 at its start, 1 at its end, unclamped
  double squared = 0;   // squared distance from the station to the clamped foot
};

Foot footOn(MapPoint a, MapPoint b, MapPoint p) {
  const double dx = b.east - a.east, dy = b.north - a.north;
  const double t = ((p.east - a.east) * dx + (p.north - a.north) * dy) / (dx * dx + dy * dy);
  const double clamped = t < 0 ? 0 : t > 1 ? 1 : t;
  const double fx = a.east + clamped * dx - p.east, fy = a.north + clamped * dy - p.north;
  return {t, fx * fx + fy * fy};
}

}  // namespace

double azimuthOf(MapPoint a, MapPoint b) noexcept {
  const double dx = b.east - a.east, dy = b.north - a.north;
  if (dx == 0 && dy == 0) return 0;
  // The four axis directions exactly, so a line drawn due east reads 90, not 89.99999999999999.
  if (dx == 0) return dy > 0 ? 0 : 180;
  if (dy == 0) return dx > 0 ? 90 : 270;
  double azimuth = std::atan2(dx, dy) * (180 / std::numbers::pi);
  if (azimuth < 0) azimuth += 360;
  return azimuth >= 360 ? 0 : azimuth;
}

SectionLine::Fault SectionLine::check(const std::vector<MapPoint>& points, std::size_t* culprit) {
  if (points.size() < 2) return Fault::TooFewPoints;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (culprit) *culprit = i;
    if (!std::isfinite(points[i].east) || !std::isfinite(points[i].north)) return Fault::NotFinite;
    if (i == 0) continue;
    const double dx = points[i].east - points[i - 1].east, dy = points[i].north - points[i - 1].north;
    // Points so close that the squared length is 0 are one point to the projection.
    if (dx * dx + dy * dy == 0) return Fault::RepeatedPoint;
    // A segment whose squared length leaves the double range has no projection.
    if (!std::isfinite(dx * dx + dy * dy)) return Fault::NotFinite;
  }
  return Fault::None;
}

SectionLine::SectionLine(std::vector<MapPoint> points) : points_(std::move(points)) {
  if (check(points_) != Fault::None) throw std::invalid_argument("not a section line");
  starts_.push_back(0);
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const MapPoint a = points_[i - 1], b = points_[i];
    starts_.push_back(starts_.back() + std::hypot(b.east - a.east, b.north - a.north));
    azimuths_.push_back(azimuthOf(a, b));
  }
}

Projection SectionLine::project(MapPoint station) const {
  std::size_t best = 0;
  Foot foot = footOn(points_[0], points_[1], station);
  for (std::size_t i = 1; i < segments(); ++i) {
    const Foot f = footOn(points_[i], points_[i + 1], station);
    if (f.squared < foot.squared) best = i, foot = f;
  }
  const double length = starts_[best + 1] - starts_[best];
  Projection p;
  p.segment = best;
  p.azimuth = azimuths_[best];
  p.beyondEnds = (best == 0 && foot.t < 0) || (best + 1 == segments() && foot.t > 1);
  // Beyond the ends, the distance runs on along the end segment (negative before the
  // start) and the offset is taken from that segment's extension, so the table tells how
  // far out the station lies. Inside, the foot is clamped: a station off the outer side of
  // a bend falls on the bend itself.
  const double t = p.beyondEnds ? foot.t : foot.t < 0 ? 0 : foot.t > 1 ? 1 : foot.t;
  p.distance = starts_[best] + t * length;
  // The cross product is positive for a station to the left of the segment. A station on
  // the prolongation of its segment past a bend lies off the neighbouring segment instead,
  // which then tells the side.
  const auto crossOf = [&](std::size_t i) {
    const MapPoint from = points_[i], to = points_[i + 1];
    return (to.east - from.east) * (station.north - from.north) - (to.north - from.north) * (station.east - from.east);
  };
  double cross = crossOf(best);
  if (cross == 0 && !p.beyondEnds) {
    if (foot.t > 1 && best + 1 < segments()) cross = crossOf(best + 1);
    else if (foot.t < 0 && best > 0) cross = crossOf(best - 1);
  }
  const double side = cross > 0 ? -1 : 1;
  p.offset = p.beyondEnds ? -cross / length : side * std::sqrt(foot.squared);
  return p;
}

}  // namespace angle

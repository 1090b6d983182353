#include "section_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/convert.h"
#include "runtime/text.h"

namespace cli {
namespace {

using drawing::Align;
using drawing::Baseline;
using drawing::Point;

// A round step (1, 2 or 5 times a power of ten) that cuts span into about `count` parts.
double niceStep(double span, double count) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double r = raw / power;
  return (r < 1.5 ? 1 : r < 3 ? 2 : r < 7 ? 5 : 10) * power;
}

std::string numberText(double value) { return rt::toUtf8(rt::displayText(value)); }

// An azimuth to a tenth of a degree, as a label shows it.
std::string azimuthText(double azimuth) { return numberText(std::round(azimuth * 10) / 10) + "°"; }

}  // namespace

drawing::Drawing sectionDrawing(const angle::SectionLine& line, double ratio,
                                const std::vector<SectionStation>& stations, const SectionWords& words) {
  drawing::Drawing d;
  d.title = words.title;
  const int axis = d.addLayer({kAxisLayer, 7, 1.2});
  const int bends = d.addLayer({kBendsLayer, 5, 1, true});
  const int ticks = d.addLayer({kTicksLayer, 1, 2});
  const int labels = d.addLayer({kLabelsLayer, 7, 1});

  const double length = line.length();
  bool elevations = false;
  double zMin = INFINITY, zMax = -INFINITY;
  for (const SectionStation& s : stations)
    if (std::isfinite(s.elevation)) {
      elevations = true;
      zMin = std::min(zMin, s.elevation);
      zMax = std::max(zMax, s.elevation);
    }

  // The vertical axis runs over round elevations around the stations', at least a tenth of
  // the line's length high once exaggerated, so a flat section still has an axis to read.
  const double exaggeration = ratio > 0 && std::isfinite(ratio) ? ratio : 1;
  double zLow = 0, zHigh = 0, zStep = 1;
  if (elevations) {
    // Never finer than the elevations' own digits, where the labels would run on by the
    // billion.
    const double span = std::max({zMax - zMin, length / exaggeration / 10,
                                  std::max(std::fabs(zMin), std::fabs(zMax)) * 1e-9});
    zStep = niceStep(span, 6);
    // Half a step at least between the stations and the axis's ends, so none sits on the
    // distance axis or above the last label; below the lowest, room besides for its dip
    // tick and the attitude under it (some 4 of the sizes u below).
    const double room = 5 * std::max(length, (zMax - zMin) * exaggeration) / 100 / exaggeration;
    zLow = std::floor((zMin - std::max(zStep / 2, room)) / zStep) * zStep;
    zHigh = std::ceil((zMax + zStep / 2) / zStep) * zStep;
  }
  const double yLow = elevations ? zLow * exaggeration : 0;
  const double yHigh = elevations ? zHigh * exaggeration : 0;
  // The size everything else is measured in: a hundredth of the picture's larger side.
  const double u = std::max(length, yHigh - yLow) / 100;
  const double textHeight = 1.2 * u, tickLength = 6 * u;

  // The distance axis, its ticks at round distances and its title under the labels.
  // Without elevations the stations sit on a datum line at 0, and the axis runs below their
  // dip ticks and the attitudes written under them, so its numbers do not run into those.
  const double axisY = elevations ? yLow : -4 * u;
  if (!elevations) d.lines.push_back({{0, 0}, {length, 0}, axis});
  d.lines.push_back({{0, axisY}, {length, axisY}, axis});
  const double dStep = niceStep(length, 10);
  for (double k = 0; k * dStep <= length * (1 + 1e-12); ++k) {
    const double x = k * dStep;
    d.lines.push_back({{x, axisY}, {x, axisY - u}, axis});
    d.texts.push_back({{x, axisY - 1.6 * u}, numberText(x), textHeight, 0, Align::Centre, Baseline::Top, labels});
  }
  d.texts.push_back({{length / 2, axisY - 4.4 * u}, words.distance, textHeight, 0, Align::Centre, Baseline::Top, labels});

  // The elevation axis at the line's start, its labels to the left.
  double top = yHigh;
  if (elevations) {
    d.lines.push_back({{0, yLow}, {0, yHigh}, axis});
    std::size_t widest = 0;
    for (double k = 0; zLow + k * zStep <= zHigh + zStep * 1e-9; ++k) {
      const double z = zLow + k * zStep;
      const double y = z * exaggeration;
      const std::string label = numberText(z);
      widest = std::max(widest, label.size());
      d.lines.push_back({{0, y}, {-u, y}, axis});
      d.texts.push_back({{-1.6 * u, y}, label, textHeight, 0, Align::Right, Baseline::Middle, labels});
    }
    const double x = -1.6 * u - static_cast<double>(widest) * 0.8 * textHeight - 1.5 * u;
    d.texts.push_back({{x, (yLow + yHigh) / 2}, words.elevation, textHeight, 90, Align::Centre, Baseline::Bottom, labels});
  }
  for (const SectionStation& s : stations)
    top = std::max(top, (std::isfinite(s.elevation) ? s.elevation * exaggeration : 0) + tickLength);

  // The bends, dashed up the whole picture, and each segment's azimuth above its middle.
  const double labelY = top + 2 * u;
  for (std::size_t i = 1; i < line.segments(); ++i) {
    const double x = line.distanceTo(i);
    d.lines.push_back({{x, axisY}, {x, labelY + 2 * u}, bends});
  }
  for (std::size_t i = 0; i < line.segments(); ++i) {
    const double x = (line.distanceTo(i) + line.distanceTo(i + 1)) / 2;
    d.texts.push_back({{x, labelY}, words.azimuth + azimuthText(line.azimuth(i)), textHeight, 0,
                       Align::Centre, Baseline::Bottom, bends});
  }

  // Each station: a dot, the tick through it from its up-dip end, its name and attitude.
  constexpr double kRadian = std::numbers::pi / 180;
  for (const SectionStation& s : stations) {
    const Point at{s.distance, std::isfinite(s.elevation) ? s.elevation * exaggeration : 0};
    const double angle = tickAngle(s.apparentDip) * kRadian;
    const double dx = std::cos(angle) * tickLength / 2, dy = std::sin(angle) * tickLength / 2;
    d.circles.push_back({at, 0.4 * u, ticks});
    d.lines.push_back({{at.x - dx, at.y - dy}, {at.x + dx, at.y + dy}, ticks});
    // The labels go in the two quarters the tick leaves free: a tick descending to the right
    // leaves the upper right and the lower left.
    const double side = s.apparentDip >= 0 ? 1 : -1;
    const Align away = side > 0 ? Align::Left : Align::Right, back = side > 0 ? Align::Right : Align::Left;
    if (!s.name.empty())
      d.texts.push_back({{at.x + side * u, at.y + u}, s.name, textHeight, 0, away, Baseline::Bottom, labels});
    if (!s.attitude.empty())
      d.texts.push_back({{at.x - side * u, at.y - u}, s.attitude, textHeight, 0, back, Baseline::Top, labels});
  }

  d.texts.push_back({{0, labelY + 4 * u}, words.title, 1.6 * u, 0, Align::Left, Baseline::Bottom, labels});
  return d;
}

}  // namespace cli

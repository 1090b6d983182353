#pragma once
// The picture of a section, laid out once as a neutral drawing for the SVG and DXF
// writers: x is the distance along the section line, y the elevation times the ratio, both
// in map units, so the drawing is at true scale with the vertical exaggeration applied. A
// distance axis with ticks and labels; an elevation axis when the stations have
// elevations (otherwise they sit on a datum line at 0); the bends of the line dashed, each
// segment labelled with its azimuth; at each station a dip tick at its apparent dip as it
// shows on the exaggerated section (positive: descending toward greater distance), its
// name and its attitude as written; a title.
#include <cmath>
#include <string>
#include <vector>

#include "angle/section_line.h"
#include "drawing/drawing.h"

namespace cli {

struct SectionStation {
  double distance = 0;
  double elevation = NAN;  // NAN when the table has none
  double apparentDip = 0;  // degrees, as calculate gives it with the ratio
  std::string name;        // UTF-8
  std::string attitude;    // as written in the table
};

// The words the picture shows, in the table's language.
struct SectionWords {
  std::string title;      // the line's points and the ratio, whole
  std::string distance;   // axis titles, unit included
  std::string elevation;
  std::string azimuth;    // before a segment's azimuth: "方位 " / "azimuth "
};

// The layer names, as the DXF lists them.
inline constexpr const char* kAxisLayer = "AXIS";
inline constexpr const char* kBendsLayer = "BENDS";
inline constexpr const char* kTicksLayer = "TICKS";
inline constexpr const char* kLabelsLayer = "LABELS";

// The drawing of the stations (already within the line and the offset) on line.
drawing::Drawing sectionDrawing(const angle::SectionLine& line, double ratio,
                                const std::vector<SectionStation>& stations, const SectionWords& words);

// The direction of a station's dip tick in the drawing, in degrees counter-clockwise from
// the distance axis, drawn from its up-dip end: -apparentDip.
inline double tickAngle(double apparentDip) { return -apparentDip; }

}  // namespace cli

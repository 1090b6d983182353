#pragma once
// `apparent-dip section`: projects the stations of a table onto a section line and draws
// them. The table is read as batch reads it (the same reader, encodings, attitude columns
// and notations, row errors and atomic -o); its coordinate columns give each station's
// place, which is projected perpendicular onto the nearest point of the line. Six cells
// are appended to each row: the distance along the line, the signed offset, the azimuth
// of the segment, the apparent dip in that direction in decimal degrees and as angle text,
// and the error, or the note why the station is left out of the drawing. The stations
// within the line's ends and --max-offset are drawn as SVG and DXF (see section_drawing.h).
#include <optional>
#include <string>
#include <vector>

#include "batch.h"
#include "session.h"

namespace cli {

// How bare X and Y columns map to the map's axes.
enum class AxisOrder {
  Unset,
  NorthEast,  // X is the northing, as Chinese surveys write it
  EastNorth,  // X is the easting, as GIS tables write it
};

struct SectionOptions {
  BatchOptions table;              // the table, its attitude columns, --strike and the ratio
  std::vector<std::string> line;   // --line's points as written, UTF-8
  std::optional<double> maxOffset;
  AxisOrder xy = AxisOrder::Unset;
  std::string svg, dxf;            // picture paths; empty for none
};

// Runs the section. Each row that does not compute gets one line on the session's error
// stream. Returns kOk when every row computed (stations left out of the drawing count as
// computed), kCannotCompute when some did not, kUsage for a bad line, missing columns, an
// ambiguous axis order, an unreadable input or an unwritable output or picture.
int runSection(const SectionOptions& options, Session& session);

}  // namespace cli

#pragma once
// The drawing as ASCII DXF R12, the form AutoCAD, MapGIS and other drafting programs
// import: LINE, POLYLINE, CIRCLE and TEXT entities on named layers with AutoCAD colour
// numbers, at the drawing's own coordinates (one unit a metre). Texts go in GBK, the code
// page those importers read, with $DWGCODEPAGE ANSI_936; a character GBK lacks is written
// \U+XXXX, and the degree sign as %%d. Hand-written: no DXF library of a fitting licence
// is in Debian, and R12 needs a few dozen group codes.
#include "drawing.h"
#include "output.h"

namespace drawing {

// Writes the whole file to out (and flushes it). Fails only as the sink fails.
void writeDxf(const Drawing& drawing, Output& out);

// A UTF-8 text as a DXF R12 TEXT holds it in code page 936 (see above). For tests.
std::string dxfText(const std::string& utf8);

}  // namespace drawing

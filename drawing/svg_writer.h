#pragma once
// The drawing as plain SVG 1.1, as browsers, Inkscape and CorelDRAW open it: no scripts,
// no external references, no CSS beyond presentation attributes. The drawing is scaled to
// a page `width` pixels wide (its height follows) with y turned downward; Chinese text
// names Chinese faces first and a generic family last, so any viewer finds a font.
// Hand-written: the format needs a few elements, less than any SVG library brings.
#include "drawing.h"
#include "output.h"

namespace drawing {

struct SvgOptions {
  double width = 1200;   // pixels across the drawn area, margins aside
  double margin = 24;    // pixels around it
};

// Writes the whole document to out (and flushes it). Fails only as the sink fails.
void writeSvg(const Drawing& drawing, Output& out, const SvgOptions& options = {});

}  // namespace drawing

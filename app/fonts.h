#pragma once
// The window's face "宋体" on systems that lack it: substitutions to the Song faces that
// may be installed, so that text keeps the metrics the layout was drawn for.

namespace app {

// Adds the substitutions once; later calls do nothing. Call before building widgets.
void installFontSubstitutions();

}  // namespace app

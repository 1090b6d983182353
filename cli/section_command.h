#pragma once
// `apparent-dip section --line X1,Y1 X2,Y2 [...] [--max-offset D] [--xy NE|EN]
// [--ratio R | --scales V H] [FILE | -] [-o OUT] [--svg PICTURE] [--dxf PICTURE]` and the
// table options batch takes: the stations of a table on a section line (see section.h).
#include "session.h"

namespace cli {

Command addSectionCommand(CLI::App& parent, Session& session);

}  // namespace cli

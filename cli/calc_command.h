#pragma once
// `apparent-dip calc DIPDIR DIP SECTION` or `calc ATTITUDE SECTION`, with --ratio R or
// --scales V H and --strike: one calculation as the window's OK makes it, printed as the
// decimal apparent dip and its DMS text, tab-separated.
#include "session.h"

namespace cli {

Command addCalcCommand(CLI::App& parent, Session& session);

}  // namespace cli

#pragma once
// `apparent-dip true-dip APPARENT1 AZIMUTH1 APPARENT2 AZIMUTH2`: the plane that shows
// those two apparent dips, printed as dip direction and dip in decimal degrees, then
// each as DMS text, tab-separated.
#include "session.h"

namespace cli {

Command addTrueDipCommand(CLI::App& parent, Session& session);

}  // namespace cli

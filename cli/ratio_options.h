#pragma once
// The section's ratio as a command takes it: --ratio R, or --scales V H read as the
// window reads its two scale fields (single precision, then the ratio text it writes into
// its ratio field), or 1 when neither is given. The two options exclude each other.
#include <string>
#include <vector>

#include "session.h"

namespace cli {

struct RatioOptions {
  std::string ratio;
  std::vector<std::string> scales;  // vertical, horizontal
  CLI::Option* ratioOption = nullptr;
  CLI::Option* scalesOption = nullptr;
};

// Adds --ratio and --scales to command, bound to options (which must outlive the parse).
void addRatioOptions(CLI::App& command, const Session& session, RatioOptions& options);

// The ratio the options give, and the argument a later error in the calculation blames
// for it. Reports a text that is no number, a scale of 0, negative or too small for single
// precision, or a ratio not above 0 or beyond the range (exit 1), and returns false.
bool readRatio(Session& session, const RatioOptions& options, Argument* ratioArgument,
               double* ratio);

}  // namespace cli

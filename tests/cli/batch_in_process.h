#pragma once
// `batch --section 60` run in-process with the given arguments: its status and what it
// said on standard error, in English.
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"

struct BatchOutcome {
  int status;
  std::string err;
};

inline BatchOutcome batch(std::vector<std::string> args) {
  args.insert(args.begin(), {"batch", "--section", "60"});
  std::ostringstream out, err;
  const int status = cli::run(args, out, err, cli::Language::English);
  return {status, err.str()};
}

// The whole command line on any arguments: the bytes split at NUL into up to 12 arguments
// (any bytes, invalid UTF-8 included). Every run ends with exit status 0, 1 or 2, never
// a throw; an error is one line on standard error and success writes none.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  const auto chinese = size > 0 && (data[0] & 1);
  for (std::size_t i = size > 0 ? 1 : 0; i < size; ++i) {
    if (data[i] != 0) {
      args.back() += static_cast<char>(data[i]);
    } else if (args.size() < 12) {
      args.emplace_back();
    }
  }
  // batch reads and writes files and standard input, which a fuzzer must not touch; its
  // table reader has a target of its own.
  if (std::find(args.begin(), args.end(), "batch") != args.end()) return 0;
  std::ostringstream out, err;
  const int status =
      cli::run(args, out, err, chinese ? cli::Language::Chinese : cli::Language::English);
  const std::string errors = err.str();
  const std::string detail = "status " + std::to_string(status) + ", error " + errors.substr(0, 300);
  fuzz::require(status >= 0 && status <= 2, "the exit status is 0, 1 or 2", detail);
  fuzz::require((status == 0) == errors.empty(), "an error, and only an error, writes a line",
                detail);
  fuzz::require(errors.empty() || (std::count(errors.begin(), errors.end(), '\n') == 1 &&
                                   errors.back() == '\n'),
                "an error is one line", detail);
  return 0;
}

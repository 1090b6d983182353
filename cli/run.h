#pragma once
// The command line: parses the arguments with CLI11 and runs the command they name.
// Never throws; returns the exit code (0 done, 1 a value that cannot be computed,
// 2 wrong usage). Arguments that are not valid UTF-8 are read with each bad byte taken as
// U+FFFD, so they fail as angles; file names keep their bytes; messages are valid UTF-8.
#include <ostream>
#include <string>
#include <vector>

#include "messages.h"

namespace cli {

// args without the program's name.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        Language language);

// From main on POSIX systems (run_posix.cpp): the arguments after argv[0], standard output
// and error, the locale's language.
// A standard stream the program was started without is held by /dev/null, opened the way
// that fails as a closed one does, so no file opened later takes its number.
int run(int argc, char** argv);

}  // namespace cli

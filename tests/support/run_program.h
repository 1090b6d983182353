#pragma once
// Runs a real program as a shell would, in a chosen environment, and keeps what it wrote on
// standard output and standard error and how it ended, for the tests of the built program.
#include <chrono>
#include <string>
#include <vector>

namespace test_support {

struct ProgramCall {
  std::string program;                     // path to the executable, also its argv[0]
  std::vector<std::string> args;           // the arguments after argv[0]
  std::vector<std::string> unset;          // names of inherited variables to leave out
  std::vector<std::string> set;            // "NAME=value", replacing any inherited NAME
  std::chrono::seconds guard{30};          // killed when still running after this long
};

struct ProgramRun {
  bool exited = false;   // ended by exit, not by a signal (an abort dumps core)
  int status = -1;       // its exit status when it exited, else -1
  int signal = 0;        // the signal that ended it, else 0
  bool killed = false;   // outlived the guard
  std::string out, err;  // what it wrote
};

// Starts call.program with call.args in this process's environment less call.unset, plus
// call.set, and reads both its outputs until they close, then waits for it. Adds a test
// failure when it cannot start or outlives the guard (it is then killed).
ProgramRun runProgram(const ProgramCall& call);

}  // namespace test_support

#pragma once
// What every command shares while it runs: the language of its messages, where its
// output and its errors go, the exit codes, and the reading of angle and number arguments
// with their errors reported as one line on standard error:
//   apparent-dip: dip "30d15.5": ".5" would be ignored: ...
// Output is UTF-8, lines end with "\n".
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "angle/attitude.h"
#include "messages.h"

namespace CLI {
class App;
class Option;
}

namespace cli {

// Exit statuses, as grep and the like use them.
enum ExitCode : int {
  kOk = 0,
  kCannotCompute = 1,  // a value that cannot be read or computed
  kUsage = 2,          // wrong usage: unknown command or option, missing arguments
};

// An argument as given on the command line (UTF-8), with the name errors give it.
struct Argument {
  Message name;
  std::string text;
};

class Session {
 public:
  Session(Language language, std::ostream& out, std::ostream& err)
      : language_(language), out_(out), err_(err) {}

  Language language() const noexcept { return language_; }
  std::string say(Message message, std::initializer_list<std::string_view> args = {}) const {
    return format(language_, message, args);
  }

  // Writes one line of output, "\n" added.
  void writeLine(std::string_view line);
  // Writes "apparent-dip: message" on the error stream and returns code.
  int fail(ExitCode code, std::string_view message);
  // The same for an argument: "apparent-dip: <name> "<text>": <problem>".
  int failArgument(ExitCode code, const Argument& argument, std::string_view problem);

  std::ostream& out() noexcept { return out_; }
  std::ostream& err() noexcept { return err_; }

 private:
  Language language_;
  std::ostream& out_;
  std::ostream& err_;
};

// The readers below report a failure on the session (exit 1) and return false.

// One angle, as angle::readAngle reads it.
bool readAngleArgument(Session& session, const Argument& argument, double* degrees);
// One attitude word, as angle::readAttitude reads it.
bool readAttitudeArgument(Session& session, const Argument& argument, angle::FirstAngle first,
                          angle::AttitudeReading* attitude);
// A plain number, as the window's number fields read it (rt::textToDouble).
bool readNumberArgument(Session& session, const Argument& argument, double* value);

// A calculation that raised anything but Undefined (which each command explains in its
// own words): the blamed argument is too large to compute with, or, with none to blame,
// the result is out of range. Returns kCannotCompute.
int failCalculation(Session& session, const Argument* blamed);

// A command: its CLI11 subcommand and what runs it once the arguments are parsed,
// returning the exit code. Each command's file has one function that adds it.
struct Command {
  CLI::App* app = nullptr;
  std::function<int()> run;
};
using AddCommand = Command (*)(CLI::App& parent, Session& session);

}  // namespace cli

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
#include "angle/calculation.h"
#include "messages.h"
#include "runtime/error.h"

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
  // A file as messages name it: quoted, bytes that are not UTF-8 as \xHH; an empty path
  // is the standard stream ("standard input", "standard output").
  std::string fileName(const std::string& path, bool output) const {
    if (path.empty()) return say(output ? Message::StandardOutput : Message::StandardInput);
    return say(Message::FileName, {shownPath(path)});
  }
  // "1 argument", "4 arguments".
  std::string arguments(std::size_t count) const {
    return count == 1 ? say(Message::OneArgument) : say(Message::ArgumentCount, {std::to_string(count)});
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

// The C library's reason for errno error, in the locale's language where it has one.
std::string systemReason(int error);

// The readers below report a failure on the session (exit 1) and return false.

// One angle, as angle::readAngle reads it.
bool readAngleArgument(Session& session, const Argument& argument, double* degrees);
// One attitude word, as angle::readAttitude reads it.
bool readAttitudeArgument(Session& session, const Argument& argument, angle::FirstAngle first,
                          angle::AttitudeReading* attitude);
// A plain number, as the window's number fields read it (rt::textToDouble).
bool readNumberArgument(Session& session, const Argument& argument, double* value);

// A dip as the command line takes it: in [0, 90]. Reports any other (exit 1) and returns
// false.
bool checkDip(Session& session, const Argument& argument, double dip);

// Why the apparent-dip calculation failed, as calc and batch both say it: the input to
// name (None for none) and the problem. A vertical stratum along the section has no
// apparent dip; a result beyond range, whatever step overflowed, is the dip's doing as much
// as the ratio's, and names the dip; an input too large to turn into radians names itself.
struct CalculationFailure {
  angle::Input input = angle::Input::None;
  Message problem = Message::ResultOutOfRange;
};
CalculationFailure explainCalculation(const rt::Error& error, angle::Input culprit);

// A true-dip calculation that raised anything but Undefined (which true-dip explains with
// its azimuths): the blamed argument is too large to compute with, or, with none to blame,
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

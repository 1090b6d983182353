/*
 * Implements the calc subcommand. It takes either three arguments (dip direction or strike, dip,
 * section) or two (an attitude and a section), reads the ratio, runs angle::calculate and prints
 * the decimal result and its DMS text separated by a tab. Each input is kept with its Argument,
 * which pairs the quantity's message with the text given, so a failure in reading or in calculate
 * can quote the input it came from. A wrong number of arguments, or a first of two that is no
 * attitude, gives kUsage; a value that does not read or compute gives kCannotCompute.
 */
#include "calc_command.h"

#include <CLI/App.hpp>
#include <memory>
#include <string>
#include <vector>

#include "angle/attitude.h"
#include "angle/calculation.h"
#include "ratio_options.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"

namespace cli {
namespace {

struct CalcOptions {
  std::vector<std::string> angles;
  RatioOptions ratio;
  bool strike = false;
};

int runCalc(Session& session, const CalcOptions& options) {
  const auto& angles = options.angles;
  const angle::FirstAngle first =
      options.strike ? angle::FirstAngle::Strike : angle::FirstAngle::DipDirection;
  Argument dipDirectionArgument, dipArgument, sectionArgument;
  // A, B and C are the dip direction, dip and section in degrees, as calculate takes them.
  double A = 0, B = 0, C = 0;
  if (angles.size() == 3) {
    dipDirectionArgument = {options.strike ? Message::Strike : Message::DipDirection, angles[0]};
    dipArgument = {Message::Dip, angles[1]};
    if (!readAngleArgument(session, dipDirectionArgument, &A) ||
        !readAngleArgument(session, dipArgument, &B) || !checkDip(session, dipArgument, B))
      return kCannotCompute;
    // The strike is turned into a dip direction only after the dip is checked. From here on, A is
    // a dip direction in both forms.
    if (options.strike) A = angle::dipDirectionFromStrike(A);
  } else if (angles.size() == 2) {
    // With two arguments, a first that does not look like an attitude is a usage error, not a bad
    // value.
    if (!angle::isAttitudeWord(rt::fromUtf8(angles[0])))
      return session.fail(kUsage, session.say(Message::CalcNeedsAttitude, {shown(angles[0])}));
    // Both arguments point at the attitude text, so a failure blamed on either the dip direction
    // or the dip quotes the whole attitude.
    dipDirectionArgument = dipArgument = {Message::Attitude, angles[0]};
    angle::AttitudeReading attitude;
    if (!readAttitudeArgument(session, dipDirectionArgument, first, &attitude)) return kCannotCompute;
    A = attitude.dipDirection;
    B = attitude.dip;
  } else {
    return session.fail(kUsage, session.say(Message::CalcArguments, {session.arguments(angles.size())}));
  }
  // The section is the last argument in both forms, the third of three or the second of two.
  sectionArgument = {Message::Section, angles.back()};
  if (!readAngleArgument(session, sectionArgument, &C)) return kCannotCompute;
  Argument ratioArgument;
  double X = 1;
  // X starts at 1; readRatio fills it, together with the Argument to blame, from --ratio or
  // --scales.
  if (!readRatio(session, options.ratio, &ratioArgument, &X)) return kCannotCompute;

  // The float flags are cleared right before calculate, so any flags set afterwards come from the
  // calculation and not from reading the arguments.
  rt::clearFloatFlags();
  // culprit is passed to calculate and, on an rt::Error, handed with the error to
  // explainCalculation.
  angle::Input culprit = angle::Input::None;
  try {
    const angle::CalculationResult result = angle::calculate(A, B, C, X, &culprit);
    session.writeLine(rt::toUtf8(result.degrees) + '\t' + rt::toUtf8(result.dms));
    return kOk;
  } catch (const rt::Error& error) {
    const CalculationFailure failure = explainCalculation(error, culprit);
    // A failure tied to the dip direction, dip or section quotes that argument's text; any other
    // input gets a plain message.
    const Argument* blamed = failure.input == angle::Input::DipDirection ? &dipDirectionArgument
                             : failure.input == angle::Input::Dip        ? &dipArgument
                             : failure.input == angle::Input::Section    ? &sectionArgument
                                                                          : nullptr;
    if (!blamed) return session.fail(kCannotCompute, session.say(failure.problem));
    return session.failArgument(kCannotCompute, *blamed, session.say(failure.problem));
  }
}

}  // namespace

// The options live in a shared_ptr that the callback captures, so CLI11 fills them while parsing
// and runCalc reads them when the command runs.
Command addCalcCommand(CLI::App& parent, Session& session) {
  auto options = std::make_shared<CalcOptions>();
  CLI::App* calc = parent.add_subcommand("calc", session.say(Message::HelpCalc));
  calc->add_option("ANGLES", options->angles, session.say(Message::HelpCalcAngles))->type_name("");
  addRatioOptions(*calc, session, options->ratio);
  calc->add_flag("--strike", options->strike, session.say(Message::HelpStrike));
  calc->footer(session.say(Message::HelpCalcFooter));
  return {calc, [options, &session] { return runCalc(session, *options); }};
}

}  // namespace cli

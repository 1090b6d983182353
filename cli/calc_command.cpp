#include "calc_command.h"

#include <CLI/App.hpp>
#include <memory>
#include <string>
#include <vector>

#include "angle/attitude.h"
#include "angle/calculation.h"
#include "angle/section.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"

namespace cli {
namespace {

struct CalcOptions {
  std::vector<std::string> angles;
  std::string ratio;
  std::vector<std::string> scales;
  bool strike = false;
  CLI::Option* ratioOption = nullptr;
  CLI::Option* scalesOption = nullptr;
};

// One scale of --scales, read in single precision as the window's scale fields are.
bool readScale(Session& session, const Argument& argument, float* scale) {
  rt::clearFloatFlags();
  try {
    *scale = rt::textToSingle(rt::fromUtf8(argument.text));
  } catch (const rt::Error& error) {
    session.failArgument(kCannotCompute, argument.name, argument.text,
                         session.say(error.kind() == rt::ErrorKind::Overflow ? Message::OutOfRange
                                                                            : Message::NotANumber));
    return false;
  }
  // The window divides by the vertical scale and would take a zero horizontal scale
  // as a flat section; neither is a section anyone draws.
  if (*scale == 0) {
    session.failArgument(kCannotCompute, argument.name, argument.text, session.say(Message::ZeroScale));
    return false;
  }
  return true;
}

// The ratio as the window finds it: typed, or from the two scales through the single
// ratio text the window writes into its ratio field.
bool readRatio(Session& session, const CalcOptions& options, Argument* ratioArgument,
               double* ratio) {
  if (options.scalesOption->count() > 0) {
    const Argument vertical{Message::VerticalScale, options.scales.at(0)};
    const Argument horizontal{Message::HorizontalScale, options.scales.at(1)};
    *ratioArgument = vertical;
    float V = 0, H = 0;
    if (!readScale(session, vertical, &V) || !readScale(session, horizontal, &H)) return false;
    try {
      const rt::Text text = rt::singleToText(angle::scaleRatio(H, V));
      *ratio = rt::textToDouble(text);
    } catch (const rt::Error&) {
      session.failArgument(kCannotCompute, vertical.name, vertical.text,
                           session.say(Message::TooLargeToCompute));
      return false;
    }
    return true;
  }
  if (options.ratioOption->count() > 0) {
    *ratioArgument = {Message::Ratio, options.ratio};
    return readNumberArgument(session, *ratioArgument, ratio);
  }
  *ratioArgument = {Message::Ratio, "1"};
  *ratio = 1;
  return true;
}

int runCalc(Session& session, const CalcOptions& options) {
  const auto& angles = options.angles;
  const angle::FirstAngle first =
      options.strike ? angle::FirstAngle::Strike : angle::FirstAngle::DipDirection;
  Argument dipDirectionArgument, dipArgument, sectionArgument;
  double A = 0, B = 0, C = 0;
  if (angles.size() == 3) {
    dipDirectionArgument = {options.strike ? Message::Strike : Message::DipDirection, angles[0]};
    dipArgument = {Message::Dip, angles[1]};
    if (!readAngleArgument(session, dipDirectionArgument, &A) ||
        !readAngleArgument(session, dipArgument, &B))
      return kCannotCompute;
    if (options.strike) A = angle::dipDirectionFromStrike(A);
  } else if (angles.size() == 2) {
    if (!angle::isAttitudeWord(rt::fromUtf8(angles[0])))
      return session.fail(kUsage, session.say(Message::CalcNeedsAttitude, {shown(angles[0])}));
    dipDirectionArgument = dipArgument = {Message::Attitude, angles[0]};
    angle::AttitudeReading attitude;
    if (!readAttitudeArgument(session, dipDirectionArgument, first, &attitude)) return kCannotCompute;
    A = attitude.dipDirection;
    B = attitude.dip;
  } else {
    return session.fail(kUsage, session.say(Message::CalcArguments, {std::to_string(angles.size())}));
  }
  sectionArgument = {Message::Section, angles.back()};
  if (!readAngleArgument(session, sectionArgument, &C)) return kCannotCompute;
  Argument ratioArgument;
  double X = 1;
  if (!readRatio(session, options, &ratioArgument, &X)) return kCannotCompute;

  rt::clearFloatFlags();
  angle::Input culprit = angle::Input::None;
  try {
    const angle::CalculationResult result = angle::calculate(A, B, C, X, &culprit);
    session.writeLine(rt::toUtf8(result.degrees) + '\t' + rt::toUtf8(result.dms));
    return kOk;
  } catch (const rt::Error& error) {
    if (error.kind() == rt::ErrorKind::Undefined)
      return session.fail(kCannotCompute, session.say(Message::NoApparentDip));
    const Argument* blamed = nullptr;
    switch (culprit) {
      case angle::Input::DipDirection: blamed = &dipDirectionArgument; break;
      case angle::Input::Dip: blamed = &dipArgument; break;
      case angle::Input::Section: blamed = &sectionArgument; break;
      case angle::Input::Ratio: blamed = &ratioArgument; break;
      case angle::Input::None: break;
    }
    if (!blamed) return session.fail(kCannotCompute, session.say(Message::ResultOutOfRange));
    return session.failArgument(kCannotCompute, blamed->name, blamed->text,
                                session.say(Message::TooLargeToCompute));
  }
}

}  // namespace

Command addCalcCommand(CLI::App& parent, Session& session) {
  auto options = std::make_shared<CalcOptions>();
  CLI::App* calc = parent.add_subcommand("calc", session.say(Message::HelpCalc));
  calc->add_option("ANGLES", options->angles, session.say(Message::HelpCalcAngles))->type_name("");
  options->ratioOption =
      calc->add_option("--ratio", options->ratio, session.say(Message::HelpRatio))->option_text("R");
  options->scalesOption = calc->add_option("--scales", options->scales, session.say(Message::HelpScales))
                              ->expected(2)
                              ->option_text("V H");
  options->ratioOption->excludes(options->scalesOption);
  calc->add_flag("--strike", options->strike, session.say(Message::HelpStrike));
  calc->footer(session.say(Message::HelpCalcFooter));
  return {calc, [options, &session] { return runCalc(session, *options); }};
}

}  // namespace cli

/*
 * Adds --ratio and --scales to a CLI11 command and, after parsing, turns whichever was given into
 * one positive ratio and the argument later errors blame. addRatioOptions must run before the
 * parse, since it binds the options' fields. readRatio reads those fields after the parse.
 */
#include "ratio_options.h"

#include <CLI/App.hpp>

#include "angle/section.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/text.h"

namespace cli {

void addRatioOptions(CLI::App& command, const Session& session, RatioOptions& options) {
  options.ratioOption = command.add_option("--ratio", options.ratio, session.say(Message::HelpRatio))
                            ->option_text("R");
  options.scalesOption =
      command.add_option("--scales", options.scales, session.say(Message::HelpScales))
          ->expected(2)
          ->allow_extra_args(false)  // else it takes the angles after it too
          ->option_text("V H");
  // CLI11 then rejects both given together with an ExcludesError before readRatio runs.
  options.ratioOption->excludes(options.scalesOption);
}

bool readRatio(Session& session, const RatioOptions& options, Argument* ratioArgument,
               double* ratio) {
  if (options.scalesOption->count() > 0) {
    // at(0) and at(1) rely on expected(2) having made the parse give exactly two values.
    const Argument vertical{Message::VerticalScale, options.scales.at(0)};
    const Argument horizontal{Message::HorizontalScale, options.scales.at(1)};
    *ratioArgument = vertical;
    rt::clearFloatFlags();
    angle::Input culprit = angle::Input::None;
    try {
      const float scaled =
          angle::scaleRatio(rt::fromUtf8(horizontal.text), rt::fromUtf8(vertical.text), &culprit);
      *ratio = rt::textToDouble(rt::singleToText(scaled));
      if (*ratio > 0) return true;
      // A section is drawn at 1:V and 1:H, both positive: a minus is a slip.
      const bool verticalNegative = rt::textToDouble(rt::fromUtf8(vertical.text)) < 0;
      session.failArgument(kCannotCompute, verticalNegative ? vertical : horizontal,
                           session.say(Message::NegativeScale));
      return false;
    } catch (const rt::Error& error) {
      // scaleRatio sets culprit to the scale that failed; if it names no scale, the vertical one
      // is blamed.
      const Argument& blamed = culprit == angle::Input::HorizontalScale ? horizontal : vertical;
      // Any error kind not listed here reads as "not a number".
      const Message problem = error.kind() == rt::ErrorKind::ZeroScale  ? Message::ZeroScale
                              : error.kind() == rt::ErrorKind::Underflow ? Message::TooSmallScale
                              : error.kind() == rt::ErrorKind::Overflow  ? Message::OutOfRange
                                                                         : Message::NotANumber;
      session.failArgument(kCannotCompute, blamed, session.say(problem));
      return false;
    }
  }
  if (options.ratioOption->count() > 0) {
    *ratioArgument = {Message::Ratio, options.ratio};
    // readNumberArgument reports its own failure, so this only returns.
    if (!readNumberArgument(session, *ratioArgument, ratio)) return false;
    if (*ratio > 0) return true;
    session.failArgument(kCannotCompute, *ratioArgument, session.say(Message::RatioNotPositive));
    return false;
  }
  *ratioArgument = {Message::Ratio, "1"};
  *ratio = 1;
  return true;
}

}  // namespace cli

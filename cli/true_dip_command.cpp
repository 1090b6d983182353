/*
 * Registers the true-dip subcommand and, when it runs, reads four angles, checks the two apparent
 * dips, computes the plane and prints one tab-separated line. The options sit in a shared_ptr that
 * the run closure captures, so CLI11 fills them during the parse and runTrueDip reads them
 * afterwards. A wrong argument count exits 2. An unreadable angle, an apparent dip beyond 90° or a
 * failed calculation exits 1.
 */
#include "true_dip_command.h"

#include <CLI/App.hpp>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "angle/true_dip.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/text.h"

namespace cli {
namespace {

struct TrueDipOptions {
  std::vector<std::string> angles;
};

int runTrueDip(Session& session, const TrueDipOptions& options) {
  const auto& angles = options.angles;
  // The message gives the count actually typed, for example "3 arguments".
  if (angles.size() != 4)
    return session.fail(kUsage, session.say(Message::TrueDipArguments, {session.arguments(angles.size())}));
  const Argument arguments[] = {{Message::Apparent1, angles[0]},
                                {Message::Azimuth1, angles[1]},
                                {Message::Apparent2, angles[2]},
                                {Message::Azimuth2, angles[3]}};
  double degrees[4] = {};
  // Reading stops at the first bad angle; readAngleArgument has already reported it.
  for (int i = 0; i < 4; ++i)
    if (!readAngleArgument(session, arguments[i], &degrees[i])) return kCannotCompute;
  // An apparent dip beyond 90° (a typo, or an azimuth in its place) would still give a
  // plausible plane.
  for (const int i : {0, 2})
    if (!(std::fabs(degrees[i]) <= 90))
      return session.failArgument(kCannotCompute, arguments[i], session.say(Message::ApparentDipOutOfRange));

  rt::clearFloatFlags();
  // trueDip sets culprit to the input it blames. It stays None when no input is to blame.
  angle::TrueDipInput culprit = angle::TrueDipInput::None;
  try {
    const angle::TrueDipResult plane =
        angle::trueDip(degrees[0], degrees[1], degrees[2], degrees[3], &culprit);
    session.writeLine(rt::toUtf8(plane.dipDirection) + '\t' + rt::toUtf8(plane.dip) + '\t' +
                      rt::toUtf8(plane.dipDirectionDms) + '\t' + rt::toUtf8(plane.dipDms));
    return kOk;
  } catch (const rt::Error& error) {
    // Culprit value k picks arguments[k - 1]. For example, 3 blames the second apparent dip.
    if (error.kind() != rt::ErrorKind::Undefined)
      return failCalculation(session, culprit == angle::TrueDipInput::None
                                          ? nullptr
                                          : &arguments[static_cast<int>(culprit) - 1]);
    // An Undefined result names both azimuths as they were typed when they are parallel. Any other
    // Undefined case gets the coincide message.
    if (angle::azimuthsParallel(degrees[1], degrees[3]))
      return session.fail(kCannotCompute, session.say(Message::NoPlaneParallel,
                                                      {shown(angles[1]), shown(angles[3])}));
    return session.fail(kCannotCompute, session.say(Message::NoPlaneCoincide));
  }
}

}  // namespace

Command addTrueDipCommand(CLI::App& parent, Session& session) {
  // Held by shared_ptr so that the closure keeps the options alive after this function returns,
  // and CLI11's binding to options->angles stays valid until the command runs.
  auto options = std::make_shared<TrueDipOptions>();
  CLI::App* trueDip = parent.add_subcommand("true-dip", session.say(Message::HelpTrueDip));
  trueDip->add_option("ANGLES", options->angles, session.say(Message::HelpTrueDipAngles))->type_name("");
  trueDip->footer(session.say(Message::HelpTrueDipFooter));
  // The session is captured by reference, so it must outlive the returned command.
  return {trueDip, [options, &session] { return runTrueDip(session, *options); }};
}

}  // namespace cli

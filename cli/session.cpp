/*
 * Implements Session's output and failure reporting, and the helpers that turn command-line
 * argument text into numbers, angles and attitudes. Each reader returns false after reporting
 * through failArgument with kCannotCompute, and a caller that wants a different exit code returns
 * that code itself. explainCalculation and failCalculation turn a calculation error into the input
 * to blame and the message to show.
 */
#include "session.h"

#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/text.h"
#include "table/platform.h"

namespace cli {

void Session::writeLine(std::string_view line) {
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
  out_.put('\n');
}

int Session::fail(ExitCode code, std::string_view message) {
  // Arguments keep their bytes (a file name need not be UTF-8); what is said is UTF-8.
  err_ << "apparent-dip: " << rt::toUtf8(rt::fromUtf8(message)) << '\n';
  // The flush makes each message reach the error stream as soon as it is written, rather than when
  // the buffer fills.
  err_.flush();
  return code;
}

int Session::failArgument(ExitCode code, const Argument& argument, std::string_view problem) {
  // The message combines three parts: the argument's name as a Message, its text passed through
  // shown(), and the problem.
  return fail(code, say(Message::ArgumentError, {say(argument.name), shown(argument.text), problem}));
}

std::string systemReason(int error) { return table::platform::systemReason(error); }

bool readAngleArgument(Session& session, const Argument& argument, double* degrees) {
  const rt::Text text = rt::fromUtf8(argument.text);
  const angle::AngleReading reading = angle::readAngle(text);
  if (!reading.ok()) {
    session.failArgument(kCannotCompute, argument, describe(session.language(), reading.error, text));
    return false;
  }
  *degrees = reading.degrees;
  return true;
}

bool readAttitudeArgument(Session& session, const Argument& argument, angle::FirstAngle first,
                          angle::AttitudeReading* attitude) {
  const rt::Text text = rt::fromUtf8(argument.text);
  *attitude = angle::readAttitude(text, first);
  if (attitude->ok()) return true;
  session.failArgument(kCannotCompute, argument, describe(session.language(), attitude->error, text));
  return false;
}

bool readNumberArgument(Session& session, const Argument& argument, double* value) {
  // Empty text is caught before conversion, so it gets EmptyNumber rather than NotANumber.
  if (argument.text.empty()) {
    session.failArgument(kCannotCompute, argument, session.say(Message::EmptyNumber));
    return false;
  }
  rt::clearFloatFlags();
  try {
    *value = rt::textToDouble(rt::fromUtf8(argument.text));
    return true;
  } catch (const rt::Error& error) {
    session.failArgument(kCannotCompute, argument,
                         session.say(error.kind() == rt::ErrorKind::Overflow ? Message::OutOfRange
                                                                            : Message::NotANumber));
    return false;
  }
}

bool checkDip(Session& session, const Argument& argument, double dip) {
  // Both ends are inclusive, so 0 and 90 pass; NaN fails both comparisons and is refused.
  if (dip >= 0 && dip <= 90) return true;
  session.failArgument(kCannotCompute, argument, session.say(Message::DipOutOfRange));
  return false;
}

CalculationFailure explainCalculation(const rt::Error& error, angle::Input culprit) {
  using angle::Input;
  // An Undefined result blames no input. A DipDirection, Dip or Section culprit is named as too
  // large. Any other culprit falls back to blaming Dip with ResultOutOfRange.
  if (error.kind() == rt::ErrorKind::Undefined) return {Input::None, Message::NoApparentDip};
  if (culprit == Input::DipDirection || culprit == Input::Dip || culprit == Input::Section)
    return {culprit, Message::TooLargeToCompute};
  return {Input::Dip, Message::ResultOutOfRange};
}

int failCalculation(Session& session, const Argument* blamed) {
  // With no argument to blame, only the plain message is printed, without an argument name.
  if (!blamed) return session.fail(kCannotCompute, session.say(Message::ResultOutOfRange));
  return session.failArgument(kCannotCompute, *blamed, session.say(Message::TooLargeToCompute));
}

}  // namespace cli

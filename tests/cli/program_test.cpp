// The real program run as a script runs it: no display, no Qt platform, a chosen locale.
// Its output, its error line and its exit status for each kind of command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

using Outcome = test_support::ProgramRun;

// Runs the program with args, in the environment of the test less any display, Qt platform
// and locale variable, plus `extra` (such as "LANG=zh_CN.UTF-8").
Outcome runProgram(const std::vector<std::string>& args, const std::vector<std::string>& extra) {
  // Clearing LANGUAGE, LC_MESSAGES, LANG and LC_ALL leaves `extra` as the only locale setting, so
  // the expected English or Chinese text does not depend on the machine that runs the test.
  return test_support::runProgram({.program = APPARENT_DIP_PROGRAM,
                                   .args = args,
                                   .unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                             "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"},
                                   .set = extra});
}

// Under the usual POSIX rules LC_ALL outranks LANG. kChinese sets only LANG, which decides here
// because runProgram has cleared the rest.
const std::vector<std::string> kEnglish = {"LC_ALL=C.UTF-8"};
const std::vector<std::string> kChinese = {"LANG=zh_CN.UTF-8"};

// Joins the arguments with single spaces for the trace label, keeping at most 40 bytes of each, so
// {"calc", "120"} gives "calc 120".
std::string joined(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& a : args) {
    if (!line.empty()) line += ' ';
    line += a.substr(0, 40);
  }
  return line;
}

// Each expected line holds the apparent dip in decimal degrees, a tab, then degrees, minutes and
// seconds. Dip direction 120, dip 45 and section 60 give tan(a) = tan 45 · cos 60 = 0.5, so a =
// 26.565° = 26°33'54". Section 240 gives cos(−120) and the negative angle. --scales 1000 5000
// multiplies by 5000 / 1000 = 5, so tan(a) = 2.5 and a = 68.199°. Most notations here name dip
// direction 120 and dip 45. S30W/45NW names 300, which against section 240 gives the same cos 60.
TEST(Program, prints_what_the_window_shows_for_each_notation) {
  // The true-dip rows run the other way: 26.565° along 60 and 40.893° along 150 (tan 45 · cos 30)
  // give back 120 and 45, and −26.565° along 240 is the first line seen from its other end.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"calc", "120", "45", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "120", "45", "240"}, "-26.5650511770779\t-26°33'54\"\n"},
      {{"calc", "30d15'20\"", "45", "30", "--ratio", "5"}, "78.6899579240717\t78°41'24\"\n"},
      {{"calc", "120", "45", "60", "--scales", "1000", "5000"}, "68.1985905136483\t68°11'55\"\n"},
      {{"calc", "120", "45°", "60°0'0\""}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "-.5", "45", "60"}, "26.2167213918807\t26°13'0\"\n"},
      {{"calc", "120/45", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "120∠45", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "N30E/45SE", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "S30W/45NW", "240"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "N30°E/45°SE", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "030/45SE", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "--strike", "30", "45", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "--strike", "30/45", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"true-dip", "26.565051177078", "60", "40.8933946491309", "150"},
       "120\t45\t120°0'0\"\t45°0'0\"\n"},
      {{"true-dip", "-26.5650511770779", "240", "40.8933946491309", "150"},
       "120\t45\t120°0'0\"\t45°0'0\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const Outcome outcome = runProgram(c.args, kEnglish);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
  }
}

// Status 1 marks a value that was read but cannot be used. One example is dip 90 against section
// 30, which lies along the strike, so no apparent dip exists. Status 2 marks a malformed command
// line: the wrong argument count, an unknown option or an unknown command.
TEST(Program, names_the_argument_and_exits_with_one_or_two) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"calc", "120", "30d15.5", "60"}, 1,
       "apparent-dip: dip \"30d15.5\": \".5\" would be ignored: without its mark only two "
       "characters count as minutes or seconds (end them with ' or \")\n"},
      {{"calc", "120", "90", "30"}, 1,
       "apparent-dip: no apparent dip: the stratum is vertical and the section runs along its strike\n"},
      {{"calc", "120", "45", "60", "--scales", "0", "5000"}, 1,
       "apparent-dip: vertical scale (--scales) \"0\": a scale cannot be 0\n"},
      {{"calc", "N30E/45NE", "60"}, 1,
       "apparent-dip: attitude \"N30E/45NE\": the quadrant \"NE\" does not lie on one side of the strike\n"},
      {{"true-dip", "10", "30", "20", "210"}, 1,
       "apparent-dip: no plane: the azimuths \"30\" and \"210\" are parallel or opposite\n"},
      {{"calc", "120", "45"}, 2,
       "apparent-dip: calc: with two arguments the first is an attitude such as 120/45, not "
       "\"120\"; see apparent-dip calc --help\n"},
      {{"calc", "--bogus", "120", "45", "60"}, 2,
       "apparent-dip: calc: unknown option \"--bogus\"; see apparent-dip calc --help\n"},
      {{"frobnicate"}, 2,
       "apparent-dip: unknown command \"frobnicate\" (commands: calc, true-dip, batch, section); see apparent-dip --help\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const Outcome outcome = runProgram(c.args, kEnglish);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
}

// Slips a field book or a keyboard makes every day, each of which an earlier reading
// answered with a plausible number: now an error naming what it read.
TEST(Program, refuses_a_slip_rather_than_answer_a_plausible_wrong_number) {
  // Each slip is written in a form the program otherwise reads. In "45∠120" the number after ∠ is
  // the dip, so 120 is refused. After "--", "-5" is a value and is refused as a dip. With --ratio
  // 1e308, tan 89.9° · cos 60° · 1e308 is about 2.9e310, past the largest double, so the result
  // itself is refused.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"calc", "45∠120", "60"}, "attitude \"45∠120\": the dip \"120\" is not between 0 and 90 degrees"},
      {{"calc", "N30E/95SE", "60"}, "attitude \"N30E/95SE\": the dip \"95\" is not between 0 and 90 degrees"},
      {{"calc", "120", "95", "60"}, "dip \"95\": not between 0 and 90 degrees"},
      {{"calc", "120", "--", "-5", "60"}, "dip \"-5\": not between 0 and 90 degrees"},
      {{"calc", "120", "45", "60", "--ratio", "-2"}, "--ratio \"-2\": the ratio must be greater than 0"},
      {{"calc", "120", "45", "60", "--ratio", "0"}, "--ratio \"0\": the ratio must be greater than 0"},
      {{"calc", "120", "45", "60", "--scales", "1000", "-5000"},
       "horizontal scale (--scales) \"-5000\": a scale cannot be negative"},
      {{"calc", "120", "45°60'", "60"}, "dip \"45°60'\": \"60\" is 60 or more"},
      {{"calc", "120", "0d90'", "60"}, "dip \"0d90'\": \"90\" is 60 or more"},
      {{"calc", "120", "30d15'60\"", "60"}, "dip \"30d15'60\"\": \"60\" is 60 or more"},
      {{"calc", "120", "45d-30'", "60"}, "dip \"45d-30'\": \"-30\": minutes and seconds take no sign"},
      {{"calc", "100∠45E", "60"},
       "attitude \"100∠45E\": the quadrant \"E\" does not hold the dip direction \"100\" written before ∠"},
      {{"calc", "\xC0\xB1\xC0\xB2\xC0\xB0", "45", "60"}, "not an angle"},
      {{"calc", "120", "89.9", "60", "--ratio", "1e308"}, "dip \"89.9\": the result is out of range"},
  };
  // Only part of the message is matched, so the expected strings leave out the program-name prefix
  // and the final newline; the whole message is shown when it does not match.
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const Outcome outcome = runProgram(c.args, kEnglish);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
  }
}

// "-d30'" is minus zero degrees thirty minutes, −0.5°, and gives the same 26.2167° as "-.5"; it is
// written after "--". "30d59.5'" keeps its fraction because the minutes end with their mark.
// "90∠45E" against section 60 gives tan(a) = cos 30 = 0.866, so a = 40.893°.
TEST(Program, reads_the_forms_the_manual_promises) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"calc", "--", "-d30'", "45", "60"}, "26.2167213918807\t26°13'0\"\n"},
      {{"calc", "120", "30d59.5'", "60"}, "16.7166595642503\t16°43'0\"\n"},
      {{"calc", "120∠45SE", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "90∠45E", "60"}, "40.8933946491309\t40°53'36\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const Outcome outcome = runProgram(c.args, kEnglish);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
  }
}

// The same mistake as in the English status test gets its Chinese message, while the prefix stays
// unchanged.
TEST(Program, speaks_chinese_in_a_chinese_locale) {
  const Outcome outcome = runProgram({"calc", "120", "30d15.5", "60"}, kChinese);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "apparent-dip: 倾角“30d15.5”：“.5”会被忽略：不带记号时只取两个字符作分或秒（请在其后写 ' 或 \"）\n");
}

// Help and version go to standard output with status 0. The calc help, asked for with -h under the
// Chinese locale, must hold both the literal option text and the Chinese word for usage.
TEST(Program, answers_help_and_version_on_standard_output) {
  const Outcome help = runProgram({"--help"}, kEnglish);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: apparent-dip"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("true-dip"), std::string::npos) << help.out;

  const Outcome calcHelp = runProgram({"calc", "-h"}, kChinese);
  EXPECT_EQ(calcHelp.status, 0);
  EXPECT_NE(calcHelp.out.find("--scales V H"), std::string::npos) << calcHelp.out;
  EXPECT_NE(calcHelp.out.find("用法"), std::string::npos) << calcHelp.out;

  const Outcome version = runProgram({"--version"}, kEnglish);
  EXPECT_EQ(version.status, 0);
  // APPARENT_DIP_VERSION is joined to the literals beside it at compile time, so it must expand to
  // a string literal.
  EXPECT_EQ(version.out, "apparent-dip " APPARENT_DIP_VERSION "\n");
}

// However malformed or long an argument is, it must end the program with status 1 or 2 and nothing
// on standard output; only the long option counts as a usage error.
TEST(Program, survives_arguments_of_any_bytes_and_size) {
#ifdef _WIN32
  constexpr std::size_t kLong = 30000;
#else
  constexpr std::size_t kLong = 100000;
#endif
  const struct {
    std::string label;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"invalid UTF-8", {"calc", "\xff\xfe\x80", "45", "60"}, 1},
      {"empty angle", {"calc", "", "45", "60"}, 1},
      // Near the system's limit: 128 KiB for one argument on Linux, 32767 characters for
      // the whole command line on Windows.
      {"a long number", {"calc", std::string(kLong, '9'), "45", "60"}, 1},
      {"a long option", {"calc", "--" + std::string(kLong, 'x')}, 2},
      {"a long text after the seconds", {"calc", "1d2'3\"" + std::string(kLong, 'x'), "45", "60"}, 1},
      {"only a minus", {"calc", "-", "45", "60"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Outcome outcome = runProgram(c.args, kEnglish);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    // One short line, whatever the argument held.
    EXPECT_LT(outcome.err.size(), 400u) << outcome.err.substr(0, 400);
    // The first newline must be the last byte, so the message is one line. The raw 0xff byte of
    // the invalid UTF-8 case must not be copied into it.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1);
    EXPECT_EQ(outcome.err.find('\xff'), std::string::npos);
  }
}

}  // namespace

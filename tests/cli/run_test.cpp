/*
 * Calls cli::run inside the test process, with string streams for standard output and error and
 * the language passed as an argument, so each command line's status and both texts are checked
 * without starting the program or reading the locale. The run helper gathers the three results
 * into Outcome, and joined builds each case's trace label. Cases cover how negative numbers and
 * "--" are read, which mistakes give status 2 and which give 1, Chinese messages, a stream that
 * cannot be written, and odd command lines that must still end with a status and whole-line error
 * text.
 */
#include "cli/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cli::Language;

// The status cli::run returned, then everything it wrote to each stream.
struct Outcome {
  int status;
  std::string out, err;
};

// The language is an argument here, not an environment setting, so English is the default and a
// case names Chinese only when it needs it.
Outcome run(const std::vector<std::string>& args, Language language = Language::English) {
  std::ostringstream out, err;
  const int status = cli::run(args, out, err, language);
  return {status, out.str(), err.str()};
}

// Unlike the program test's label, arguments are not shortened, since no case here is long.
std::string joined(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& a : args) {
    if (!line.empty()) line += ' ';
    line += a;
  }
  return line;
}

// "-.5", "-0.5", "-240/45" and "-10" are read as values with no "--" before them. Angles may fall
// outside 0 to 360: section −300 acts as 60 and dip direction −240 as 120, though the last printed
// digit can differ from the plain case. Section −60 is 300, opposite dip direction 120, so tan(a)
// = tan 45 · cos(−180) = −1 and a = −45°; with --ratio 2 before the "--" it is −2 and a =
// −63.435°. A "--" before the command is accepted too.
TEST(Run, takes_negative_numbers_as_values_and_options_anywhere) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"calc", "-.5", "45", "60"}, "26.2167213918807\t26°13'0\"\n"},
      {{"calc", "-0.5", "45", "60"}, "26.2167213918807\t26°13'0\"\n"},
      {{"calc", "120", "45", "--", "-300"}, "26.5650511770782\t26°33'54\"\n"},
      {{"calc", "-240/45", "60"}, "26.5650511770778\t26°33'54\"\n"},
      {{"calc", "--", "-0d30'", "45", "60"}, "26.2167213918807\t26°13'0\"\n"},
      {{"calc", "120", "45", "--", "-60"}, "-45\t-45°0'0\"\n"},
      {{"calc", "120", "--", "45", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"calc", "120", "45", "--ratio", "2", "--", "-60"}, "-63.434948822922\t-63°26'6\"\n"},
      {{"--", "calc", "120", "45", "60"}, "26.565051177078\t26°33'54\"\n"},
      {{"true-dip", "-10", "30", "--", "-20", "120"}, "274.151927888121\t22.0200016077172\t274°9'7\"\t22°1'12\"\n"},
      {{"true-dip", "-.5°", "240", "40", "150"}, "149.404129560674\t40.0015257465093\t149°24'15\"\t40°0'5\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
  }
}

TEST(Run, keeps_an_argument_that_starts_with_the_parsers_mark) {
  // The literal is split after "\x1f" because a hex escape takes every hex digit that follows it,
  // so "\x1f30" would be a single escape. The control byte must come back in the message as a
  // named code point, not as a raw byte.
  const Outcome outcome = run({"calc", "\x1f" "30", "45", "60"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "apparent-dip: dip direction \"⟨U+001F⟩30\": not an angle\n");
}

// Status 2 covers the shape of the command line: the argument count, an option without its value,
// --ratio together with --scales, a repeated option, an option the command does not have, and
// option names after "--", which count as arguments. Status 1 covers values in the right place
// that cannot be used: not a number, empty, zero, negative, out of range, or a result that
// overflows. --ratio=-.5 is read the same as --ratio -.5, and --scales may come before the
// positional arguments.
TEST(Run, tells_usage_errors_from_values_it_cannot_compute) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{}, 2, "apparent-dip: missing command (calc, true-dip, batch, section); see apparent-dip --help\n"},
      {{"--frob"}, 2, "apparent-dip: unknown option \"--frob\"; see apparent-dip --help\n"},
      {{"calc"}, 2,
       "apparent-dip: calc: expects DIPDIR DIP SECTION or ATTITUDE SECTION, got 0 arguments; "
       "see apparent-dip calc --help\n"},
      {{"calc", "120/45"}, 2,
       "apparent-dip: calc: expects DIPDIR DIP SECTION or ATTITUDE SECTION, got 1 argument; "
       "see apparent-dip calc --help\n"},
      {{"calc", "1", "2", "3", "4"}, 2,
       "apparent-dip: calc: expects DIPDIR DIP SECTION or ATTITUDE SECTION, got 4 arguments; "
       "see apparent-dip calc --help\n"},
      {{"calc", "120", "45", "60", "--ratio"}, 2,
       "apparent-dip: calc: option --ratio needs R; see apparent-dip calc --help\n"},
      {{"calc", "120", "45", "60", "--scales", "1000"}, 2,
       "apparent-dip: calc: option --scales needs V H; see apparent-dip calc --help\n"},
      {{"calc", "120", "45", "60", "--ratio", "2", "--scales", "1", "2"}, 2,
       "apparent-dip: calc: options --ratio and --scales cannot be used together\n"},
      {{"calc", "120", "45", "60", "--ratio", "2", "--ratio", "3"}, 2,
       "apparent-dip: calc: option --ratio given more than once\n"},
      {{"true-dip", "1", "2", "3"}, 2,
       "apparent-dip: true-dip: expects APPARENT1 AZIMUTH1 APPARENT2 AZIMUTH2, got 3 "
       "arguments; see apparent-dip true-dip --help\n"},
      {{"calc", "--", "120", "--ratio", "2", "45"}, 2,  // an option no more after "--"
       "apparent-dip: calc: expects DIPDIR DIP SECTION or ATTITUDE SECTION, got 4 arguments; "
       "see apparent-dip calc --help\n"},
      {{"true-dip", "1", "2", "3", "4", "--ratio", "2"}, 2,
       "apparent-dip: true-dip: unknown option \"--ratio\"; see apparent-dip true-dip --help\n"},
      {{"calc", "120", "45", "60", "--ratio", "abc"}, 1, "apparent-dip: --ratio \"abc\": not a number\n"},
      {{"calc", "120", "45", "60", "--ratio", "-.5"}, 1,
       "apparent-dip: --ratio \"-.5\": the ratio must be greater than 0\n"},
      {{"calc", "120", "45", "60", "--ratio=-.5"}, 1,
       "apparent-dip: --ratio \"-.5\": the ratio must be greater than 0\n"},
      {{"calc", "--scales", "-1000", "5000", "120", "45", "60"}, 1,
       "apparent-dip: vertical scale (--scales) \"-1000\": a scale cannot be negative\n"},
      {{"calc", "120", "45", "60", "--ratio", ""}, 1, "apparent-dip: --ratio \"\": empty; write a number\n"},
      {{"calc", "120", "45", "60", "--scales", "1000", "1e39"}, 1,
       "apparent-dip: horizontal scale (--scales) \"1e39\": out of range\n"},
      {{"calc", "120", "45", "60", "--scales", "1e-38", "3e38"}, 1,
       "apparent-dip: vertical scale (--scales) \"1e-38\": out of range\n"},
      {{"calc", "120", "45", "60", "--scales", "1e-46", "5000"}, 1,
       "apparent-dip: vertical scale (--scales) \"1e-46\": too small for a scale: it would count as 0\n"},
      {{"calc", "120", "45", "60", "--scales", "0", "0"}, 1,
       "apparent-dip: horizontal scale (--scales) \"0\": a scale cannot be 0\n"},
      {{"calc", "120", "45", "60", "--scales", "x", "5000"}, 1,
       "apparent-dip: vertical scale (--scales) \"x\": not a number\n"},
      {{"calc", "1e308", "45", "60"}, 1, "apparent-dip: dip direction \"1e308\": too large to compute with\n"},
      {{"calc", "120", "80", "120", "--ratio", "1e308"}, 1,
       "apparent-dip: dip \"80\": the result is out of range\n"},
      {{"calc", "", "45", "60"}, 1, "apparent-dip: dip direction \"\": empty; write an angle, such as 0\n"},
      {{"calc", "--strike", "30d15.5", "45", "60"}, 1,
       "apparent-dip: strike \"30d15.5\": \".5\" would be ignored: without its mark only two "
       "characters count as minutes or seconds (end them with ' or \")\n"},
      {{"true-dip", "90", "30", "90", "100"}, 1, "apparent-dip: no plane: the two apparent-dip lines coincide\n"},
      {{"true-dip", "10", "1e308", "10", "100"}, 1,
       "apparent-dip: first azimuth \"1e308\": too large to compute with\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
}

// The program-name prefix stays in English, while the rest of the message uses Chinese text and
// full-width punctuation.
TEST(Run, says_usage_errors_in_chinese_too) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"calc", "120", "45", "60", "--scales", "1000"},
       "apparent-dip: calc：选项 --scales 需要 V H；见 apparent-dip calc --help\n"},
      {{"frob"}, "apparent-dip: 未知命令“frob”（命令有 calc, true-dip, batch, section）；见 apparent-dip --help\n"},
      {{"calc", "120", "90", "30"}, "apparent-dip: 视倾角不存在：岩层直立且剖面沿其走向\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.args));
    EXPECT_EQ(run(c.args, Language::Chinese).err, c.err);
  }
}

// badbit is set before the call, so writing the result fails even though it was computed. run must
// notice the failed stream and return 2 with one error line, not 0.
TEST(Run, reports_output_it_cannot_write) {
  std::ostringstream out, err;
  out.setstate(std::ios::badbit);
  EXPECT_EQ(cli::run({"calc", "120", "45", "60"}, out, err, Language::English), 2);
  EXPECT_EQ(err.str(), "apparent-dip: cannot write the output\n");
}

// Odd command lines end in one of the three exit codes and whole lines, never a throw.
TEST(Run, ends_every_command_line_with_an_exit_code) {
  // Some arguments hold newlines or are empty. Each command line runs in both languages and must
  // keep every rule checked below.
  const std::vector<std::string> cases[] = {
      {""}, {"-"}, {"--"}, {"-h", "-h"}, {"calc", "--"}, {"calc", "--scales"}, {"--version", "calc"},
      {"calc", "-x"}, {"calc", "--ratio=", "1", "2", "3"}, {"calc", "++"}, {"true-dip", "-", "-", "-", "-"},
      {"calc", "--help", "--bogus"}, {"calc", "true-dip"}, {"true-dip", "calc"},
      {"calc", "1", "2", "3", "--strike=maybe"}, {"--help-all"}, {"calc", "/", "60"},
      {"-\n", "u", "", "-b"}, {"calc", "1\n2", "3", "4"}, {"calc\n"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(joined(args));
    for (const Language language : {Language::English, Language::Chinese}) {
      const Outcome outcome = run(args, language);
      EXPECT_GE(outcome.status, 0);
      EXPECT_LE(outcome.status, 2);
      EXPECT_TRUE(outcome.err.empty() || outcome.err.back() == '\n') << outcome.err;
      // Status 0 exactly when standard error is empty: help or version writes nothing there, and
      // every failure writes something.
      EXPECT_EQ(outcome.status == 0, outcome.err.empty()) << outcome.err;
      EXPECT_LE(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
  }
}

}  // namespace

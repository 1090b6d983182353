// The real program started where it cannot open its window: a display named but not
// usable must end it with one line on standard error and exit status 1, never an abort.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

using test_support::ProgramRun;

// Runs the program with the environment this test runs in, less every variable that
// names a display, plus the given ones.
ProgramRun runProgram(const std::vector<std::string>& extra) {
  return test_support::runProgram({.program = APPARENT_DIP_EXECUTABLE,
                                   .args = {},
                                   .unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                             "XDG_SESSION_TYPE"},
                                   .set = extra});
}

// A display number with no X server behind it here.
std::string displayWithNoServer() {
  for (int n = 4242;; ++n) {
    struct stat info;
    const std::string number = std::to_string(n);
    if (stat(("/tmp/.X11-unix/X" + number).c_str(), &info) != 0) return ":" + number;
  }
}

TEST(StartUp, ends_with_one_line_and_status_one_when_no_display_can_be_used) {
  const std::string display = displayWithNoServer();
  const struct {
    const char* name;
    std::vector<std::string> environment;
    std::string mentions;  // what the line must name
  } cases[] = {
      {"nothing set", {}, "no display"},
      {"DISPLAY naming no server", {"DISPLAY=" + display}, "DISPLAY=" + display},
      {"a stale WAYLAND_DISPLAY", {"WAYLAND_DISPLAY=wayland-stale"},
       "WAYLAND_DISPLAY=wayland-stale"},
      {"both stale", {"WAYLAND_DISPLAY=wayland-stale", "DISPLAY=" + display},
       "DISPLAY=" + display},
      {"a platform plugin that is not installed", {"QT_QPA_PLATFORM=nosuch"},
       "QT_QPA_PLATFORM=nosuch"},
      {"the X11 plugin with no DISPLAY", {"QT_QPA_PLATFORM=xcb"}, "QT_QPA_PLATFORM=xcb"},
      {"a line break in the variable", {"QT_QPA_PLATFORM=no\nsuch"}, "QT_QPA_PLATFORM=no?such"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runProgram(c.environment);
    EXPECT_TRUE(run.exited) << "ended by signal " << run.signal;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
    EXPECT_EQ(run.err.rfind("apparent-dip: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
  }
}

}  // namespace

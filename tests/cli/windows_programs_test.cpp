// The two Windows programs as a shell starts them: the window program apparent-dip.exe
// given a command writes to the handles it was handed, and the console program
// apparent-dip.com with no argument starts the window program and returns at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::runProgram;

TEST(WindowProgram, runs_a_command_into_redirected_output) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"calc", "120", "45", "60"}, 0, "26.565051177078\t26°33'54\"\n", ""},
      {{"calc", "120", "90", "30"}, 1, "",
       "apparent-dip: no apparent dip: the stratum is vertical and the section runs along its strike\n"},
      {{"calc", "--bogus", "120", "45", "60"}, 2, "",
       "apparent-dip: calc: unknown option \"--bogus\"; see apparent-dip calc --help\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const auto run = runProgram({.program = APPARENT_DIP_WINDOW_PROGRAM, .args = c.args, .unset = {}, .set = {"LC_ALL=C.UTF-8"}});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

struct Found {
  HWND window = nullptr;
  DWORD process = 0;
};

// A top-level window of a process whose program is apparent-dip.exe.
BOOL CALLBACK findWindowProgram(HWND window, LPARAM found) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (!process) return TRUE;
  wchar_t name[MAX_PATH * 4];
  DWORD size = static_cast<DWORD>(std::size(name));
  const bool ours = QueryFullProcessImageNameW(process, 0, name, &size) &&
                    _wcsicmp(fs::path(name).filename().c_str(), L"apparent-dip.exe") == 0;
  CloseHandle(process);
  if (!ours || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<Found*>(found) = {window, id};
  return FALSE;
}

TEST(ConsoleProgram, starts_the_window_program_when_given_no_argument) {
  // It returns before the window closes, holding none of the pipes runProgram reads.
  const auto run = runProgram({.program = APPARENT_DIP_PROGRAM, .args = {}, .unset = {}, .set = {}, .guard = std::chrono::seconds(20)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");

  Found found;
  for (int i = 0; i < 300 && !found.window; ++i) {
    EnumWindows(findWindowProgram, reinterpret_cast<LPARAM>(&found));
    if (!found.window) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(found.window, nullptr) << "no window of apparent-dip.exe appeared";
  const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, found.process);
  ASSERT_NE(process, nullptr);
  PostMessageW(found.window, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(process, 20000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process, 1);
  CloseHandle(process);
  EXPECT_TRUE(ended) << "the window program did not end when its window closed";
}

}  // namespace

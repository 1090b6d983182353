// `batch -o` as a real Windows process stopped by Ctrl+Break from its console: the
// temporary file it was writing goes with it and the old output stays as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

bool temporaryBeside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with(".out.csv.")) return true;
  return false;
}

TEST(ConsoleBreak, leaves_no_temporary_file_and_the_old_output) {
  const fs::path dir = fs::temp_directory_path() / "console_break_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "out.csv", std::ios::binary) << "old\r\n";
  // The program and this test share a console, the program in a group of its own.
  FreeConsole();
  AllocConsole();

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE inRead, inWrite;
  ASSERT_TRUE(CreatePipe(&inRead, &inWrite, &inherit, 0));
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring line = L"\"" + fs::path(APPARENT_DIP_PROGRAM).wstring() + L"\" batch --section 60 - -o \"" +
                      (dir / "out.csv").wstring() + L"\"";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP, nullptr,
                             nullptr, &startup, &process));
  CloseHandle(inRead);

  // A header and a row, then nothing more: the run waits with its temporary file open.
  const char table[] = "dipdir,dip\r\n120,45\r\n";
  DWORD written = 0;
  WriteFile(inWrite, table, sizeof table - 1, &written, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!temporaryBeside(dir) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(temporaryBeside(dir)) << "no temporary file appeared";

  const bool sent = GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, process.dwProcessId);
  if (!sent) TerminateProcess(process.hProcess, 1);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  CloseHandle(inWrite);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  if (!sent) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    GTEST_SKIP() << "this system sends no console control events (wine does not)";
  }
  EXPECT_FALSE(temporaryBeside(dir));
  std::ifstream old(dir / "out.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()), "old\r\n");
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace

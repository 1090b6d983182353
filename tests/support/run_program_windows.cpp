// runProgram for Windows: CreateProcessW with the arguments quoted as the C runtime
// splits them, both outputs read by a thread each until they close.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <thread>

#include "support/run_program.h"

namespace test_support {
namespace {

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
  return text;
}

// One argument as CommandLineToArgvW and the C runtime read it back: quoted when it has
// blanks or quotes or is empty, backslashes doubled before a quote.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

std::wstring nameOf(const std::wstring& entry) { return upper(entry.substr(0, entry.find(L'=', 1))); }

// The environment block: this process's less the names unset or set (names match
// whatever their case, as Windows matches them), plus the ones set.
std::wstring environmentFor(const ProgramCall& call) {
  std::vector<std::wstring> names;
  for (const std::string& name : call.unset) names.push_back(upper(wide(name)));
  for (const std::string& entry : call.set) names.push_back(nameOf(wide(entry)));
  std::vector<std::wstring> entries;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* e = block; *e; e += wcslen(e) + 1)
    if (std::find(names.begin(), names.end(), nameOf(e)) == names.end()) entries.emplace_back(e);
  FreeEnvironmentStringsW(block);
  for (const std::string& entry : call.set) entries.push_back(wide(entry));
  std::wstring result;
  for (const std::wstring& entry : entries) result += entry + L'\0';
  return result + L'\0';
}

void readAll(HANDLE pipe, std::string* sink) {
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) sink->append(buffer, n);
  CloseHandle(pipe);
}

}  // namespace

ProgramRun runProgram(const ProgramCall& call) {
  ProgramRun run;
  std::wstring line;
  appendQuoted(line, wide(call.program));
  for (const std::string& arg : call.args) {
    line += L' ';
    appendQuoted(line, wide(arg));
  }
  std::wstring environment = environmentFor(call);

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0) || !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    ADD_FAILURE() << "CreatePipe: error " << GetLastError();
    return run;
  }
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(wide(call.program).c_str(), line.data(), nullptr, nullptr, TRUE,
                                      CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup, &process);
  const DWORD startError = GetLastError();
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  CloseHandle(input);
  if (!started) {
    ADD_FAILURE() << "cannot start " << call.program << ": error " << startError;
    CloseHandle(outRead);
    CloseHandle(errRead);
    return run;
  }
  std::thread outReader(readAll, outRead, &run.out), errReader(readAll, errRead, &run.err);
  const DWORD guard = static_cast<DWORD>(std::chrono::milliseconds(call.guard).count());
  if (WaitForSingleObject(process.hProcess, guard) == WAIT_TIMEOUT) {
    run.killed = true;
    ADD_FAILURE() << call.program << " still running after " << call.guard.count() << " s; killed";
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  outReader.join();
  errReader.join();
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // An exception code (0xC0000005 and the like) is the nearest thing to a signal.
  run.exited = !run.killed && code < 0xC0000000u;
  run.status = run.exited ? static_cast<int>(code) : -1;
  run.signal = run.exited || run.killed ? 0 : static_cast<int>(code);
  return run;
}

}  // namespace test_support

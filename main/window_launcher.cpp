// The console program's window: apparent-dip.exe beside it, started on its own, so that
// the console gets its prompt back at once and the window holds none of its handles.
#include <windows.h>

#include <string>

#include "window.h"

namespace {

// A line on the error stream: UTF-16 to a console, UTF-8 to anything else.
void complain(const std::wstring& line) {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode, done;
  if (GetConsoleMode(err, &mode)) {
    WriteConsoleW(err, line.data(), static_cast<DWORD>(line.size()), &done, nullptr);
    return;
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size, nullptr,
                      nullptr);
  WriteFile(err, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
}

std::wstring systemReason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
    reason.pop_back();
  return reason;
}

}  // namespace

int openWindow(int /*argc*/, char** /*argv*/) {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  path = path.substr(0, path.rfind(L'.')) + L".exe";

  // Shown as this program was asked to show its window (a shortcut's "minimised").
  STARTUPINFOW own{};
  own.cb = sizeof own;
  GetStartupInfoW(&own);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = (own.dwFlags & STARTF_USESHOWWINDOW) | STARTF_USESTDHANDLES;
  startup.wShowWindow = own.wShowWindow;
  // No standard handles at all: wine would otherwise pass this program's on, and a pipe
  // the window held would keep whoever reads it waiting until the window closed.
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nullptr;
  std::wstring line = L"\"" + path + L"\"";
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                      &process)) {
    complain(L"apparent-dip: cannot start \"" + path + L"\": " + systemReason(GetLastError()) + L"\n");
    return 1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

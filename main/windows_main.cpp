// The Windows programs' entry for the command line, shared by apparent-dip.exe (window
// subsystem: no argument opens the window) and apparent-dip.com (console subsystem: no
// argument starts the .exe beside it); window.h's openWindow tells them apart. Windows
// hands the arguments over in UTF-16; they reach the command line in UTF-8, as on Linux.
// What the program says goes to a console as UTF-16 through WriteConsoleW, so Chinese
// reads right whatever the console's code page (936, 65001, ...); to a pipe or a file it
// goes as the same UTF-8 bytes Linux writes. Files and standard streams are binary: a
// table's CRLF stays CRLF.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/run.h"
#include "window.h"

namespace {

std::string toUtf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();
  return utf8;
}

// Length of the longest prefix of text that ends on a whole UTF-8 character, so that a
// character split between two writes is converted once it is whole.
std::size_t wholeCharacters(const std::string& text) {
  std::size_t end = text.size();
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const unsigned char c = static_cast<unsigned char>(text[text.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (length > back) end = text.size() - back;
    break;
  }
  return end;
}

// A standard output or error stream: a console gets UTF-16, anything else the bytes.
class StandardBuffer : public std::streambuf {
 public:
  explicit StandardBuffer(DWORD which) : handle_(GetStdHandle(which)) {
    DWORD mode;
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
    // The progress line clears itself with "\033[K"; consoles before Windows 10 show it as
    // it is, which only costs looks.
    if (console_) SetConsoleMode(handle_, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
  ~StandardBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_.push_back(static_cast<char>(c));
    return pending_.size() >= 8192 && sync() != 0 ? traits_type::eof() : traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.size() >= 8192 && sync() != 0) return 0;
    return n;
  }
  int sync() override {
    const std::size_t end = console_ ? wholeCharacters(pending_) : pending_.size();
    const bool written = end == 0 || (console_ ? writeConsole(end) : writeBytes(end));
    pending_.erase(0, end);
    return written ? 0 : -1;
  }

 private:
  bool writeConsole(std::size_t end) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(end), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(end), wide.data(), length);
    DWORD done = 0;
    for (std::size_t at = 0; at < wide.size(); at += done)
      if (!WriteConsoleW(handle_, wide.data() + at, static_cast<DWORD>(wide.size() - at), &done, nullptr) || done == 0)
        return false;
    return true;
  }
  bool writeBytes(std::size_t end) {
    DWORD done = 0;
    for (std::size_t at = 0; at < end; at += done)
      if (!WriteFile(handle_, pending_.data() + at, static_cast<DWORD>(end - at), &done, nullptr) || done == 0)
        return false;
    return true;
  }

  HANDLE handle_;
  bool console_ = false;
  std::string pending_;
};

// A window-subsystem program starts with no standard handles unless its starter gave
// some (a redirection, a pipe). The missing ones then go to the console of the program
// that started it, if it has one, so `apparent-dip.exe calc ...` typed in cmd still
// prints; the C runtime's descriptors 0 to 2 follow, since the table code reads and
// writes those.
void attachMissingHandles() {
  const DWORD streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  bool missing[3];
  bool anyMissing = false;
  for (int fd = 0; fd < 3; ++fd) {
    const HANDLE handle = GetStdHandle(streams[fd]);
    missing[fd] = handle == nullptr || handle == INVALID_HANDLE_VALUE;
    anyMissing = anyMissing || missing[fd];
  }
  if (!anyMissing || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  for (int fd = 0; fd < 3; ++fd) {
    if (!missing[fd]) continue;
    const HANDLE console = CreateFileW(fd == 0 ? L"CONIN$" : L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) continue;
    const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(console), fd == 0 ? _O_RDONLY : 0);
    if (opened < 0) {
      CloseHandle(console);
      continue;
    }
    if (opened != fd) {
      _dup2(opened, fd);
      _close(opened);
    }
    SetStdHandle(streams[fd], reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
  }
}

// The environment's language as on Linux when LC_ALL, LC_MESSAGES or LANG is set (as in
// MSYS2 or Git Bash); otherwise the language of the user's Windows.
cli::Language windowsLanguage() {
  if (std::getenv("LC_ALL") || std::getenv("LC_MESSAGES") || std::getenv("LANG")) return cli::languageFromEnvironment();
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? cli::Language::Chinese : cli::Language::English;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc <= 1) return openWindow(0, nullptr);  // no argument: the window, as on Linux
  attachMissingHandles();
  _fmode = _O_BINARY;
  // A descriptor with no handle behind it (a window program with no console) stays as it is.
  for (int fd = 0; fd < 3; ++fd)
    if (_get_osfhandle(fd) > 0) _setmode(fd, _O_BINARY);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(toUtf8(argv[i]));
  StandardBuffer outBuffer(STD_OUTPUT_HANDLE), errBuffer(STD_ERROR_HANDLE);
  std::ostream out(&outBuffer), err(&errBuffer);
  const int status = cli::run(args, out, err, windowsLanguage());
  out.flush();
  err.flush();
  return status;
}

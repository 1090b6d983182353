// The table library's system functions on Windows: Windows' own code-page conversion
// (54936 is GB18030), MoveFileExW, and a console control handler for Ctrl+C. Paths are
// UTF-8 in the library and UTF-16 here.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform.h"

namespace table::platform {
namespace {

UINT codePageOf(const char* name) {
  if (_stricmp(name, "UTF-8") == 0) return CP_UTF8;
  if (_stricmp(name, "GB18030") == 0) return 54936;
  return 0;
}

std::wstring wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
  return text;
}

// The bytes one character of the code page may take from the start of bytes: the lead
// byte tells for UTF-8, the second byte for GB18030 (a digit there makes four bytes).
std::size_t characterLength(UINT codePage, std::string_view bytes) {
  const unsigned char c = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 1;
  if (codePage == CP_UTF8) {
    length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  } else if (c >= 0x81 && c <= 0xFE && bytes.size() > 1) {
    const unsigned char d = static_cast<unsigned char>(bytes[1]);
    length = d >= 0x30 && d <= 0x39 ? 4 : 2;
  }
  return length < bytes.size() ? length : bytes.size();
}

void appendEncoded(UINT codePage, const std::wstring& text, std::string& out) {
  if (text.empty()) return;
  const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(n));
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data() + at, n, nullptr,
                      nullptr);
}

// Decodes as much as is valid, or nothing; false when any byte is not.
bool decodeStrict(UINT codePage, std::string_view bytes, std::wstring& text) {
  if (bytes.empty()) return true;
  const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                    nullptr, 0);
  if (n <= 0) return false;
  const std::size_t at = text.size();
  text.resize(at + static_cast<std::size_t>(n));
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                      text.data() + at, n);
  return true;
}

int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

// The temporary file Ctrl+C removes. The handler runs on a thread of its own while the
// main thread may still write, so the file is opened to allow its deletion meanwhile.
wchar_t gTemporaryPath[32768];
volatile LONG gTemporaryExists = 0;

BOOL WINAPI removeTemporary(DWORD) {
  if (gTemporaryExists) DeleteFileW(gTemporaryPath);
  return FALSE;  // on to the default handler, which ends the program
}

}  // namespace

bool convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
             std::string& out) {
  const UINT toPage = codePageOf(to), fromPage = codePageOf(from);
  if (!toPage || !fromPage || !IsValidCodePage(toPage) || !IsValidCodePage(fromPage)) return false;
  std::wstring text;
  if (decodeStrict(fromPage, in, text)) {
    appendEncoded(toPage, text, out);
    return true;
  }
  // Character by character, each byte that starts none becoming the replacement.
  while (!in.empty()) {
    const std::size_t length = characterLength(fromPage, in);
    if (decodeStrict(fromPage, in.substr(0, length), text)) {
      in.remove_prefix(length);
      continue;
    }
    appendEncoded(toPage, text, out);
    text.clear();
    out.append(replacement);
    in.remove_prefix(1);
  }
  appendEncoded(toPage, text, out);
  return true;
}

int replaceFile(const std::string& temporary, const std::string& path) {
  if (MoveFileExW(wide(temporary).c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  return errnoOf(GetLastError());
}

int createTemporary(const std::string& pathStart, std::string* path) {
  static const bool handlerSet = SetConsoleCtrlHandler(removeTemporary, TRUE) != 0;
  (void)handlerSet;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  unsigned long long seed = static_cast<unsigned long long>(now.QuadPart) ^ (GetCurrentProcessId() * 0x9E3779B97F4A7C15ull);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = pathStart;
    for (int i = 0; i < 6; ++i) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      name += kLetters[(seed >> 33) % (sizeof kLetters - 1)];
    }
    const std::wstring wideName = wide(name);
    if (wideName.size() >= sizeof gTemporaryPath / sizeof gTemporaryPath[0]) {
      errno = ENAMETOOLONG;
      return -1;
    }
    std::memcpy(gTemporaryPath, wideName.c_str(), (wideName.size() + 1) * sizeof(wchar_t));
    gTemporaryExists = 1;
    const HANDLE file = CreateFileW(gTemporaryPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      gTemporaryExists = 0;
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS) continue;
      errno = errnoOf(error);
      return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(file);
      DeleteFileW(gTemporaryPath);
      gTemporaryExists = 0;
      errno = EMFILE;
      return -1;
    }
    *path = name;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

void releaseTemporary() { gTemporaryExists = 0; }

namespace {

bool factsOfHandle(HANDLE handle, FileFacts* facts) {
  *facts = FileFacts{};
  const DWORD type = GetFileType(handle);
  if (type != FILE_TYPE_DISK) {
    // A console, pipe or device such as NUL: its handle is all that tells it apart.
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
      errno = EBADF;
      return false;
    }
    facts->volume = ~std::uint64_t{0};
    facts->number = reinterpret_cast<std::uintptr_t>(handle);
    return true;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) {
    // Some redirections (wine's, of a Unix file) give no file information: read such a
    // handle as a stream, known by the handle alone.
    facts->volume = ~std::uint64_t{0};
    facts->number = reinterpret_cast<std::uintptr_t>(handle);
    return true;
  }
  facts->regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  facts->size = static_cast<std::int64_t>(static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
  facts->volume = info.dwVolumeSerialNumber;
  facts->number = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  facts->mode = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY ? 0444 : 0666;
  return true;
}

}  // namespace

bool factsOf(int fd, FileFacts* facts) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return false;
  }
  return factsOfHandle(handle, facts);
}

bool factsOf(const std::string& path, FileFacts* facts) {
  // Opened for no access at all, which any file allows, to read what it is.
  const HANDLE handle = CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = errnoOf(GetLastError());
    return false;
  }
  const bool known = factsOfHandle(handle, facts);
  CloseHandle(handle);
  return known;
}

int openForReading(const std::string& path) {
  return _wopen(wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int openInPlace(const std::string& path) {
  return _wopen(wide(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

bool mayWrite(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    errno = errnoOf(GetLastError());
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    errno = EACCES;
    return false;
  }
  return true;
}

std::string resolvedPath(const std::string& path) {
  const HANDLE handle = CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  std::wstring target(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), FILE_NAME_NORMALIZED);
  CloseHandle(handle);
  if (n == 0 || n >= target.size()) return path;
  target.resize(n);
  // Only a link moves the file elsewhere; any other path stays as the user gave it.
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  const int size = WideCharToMultiByte(CP_UTF8, 0, target.data(), static_cast<int>(target.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, target.data(), static_cast<int>(target.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

void givePermissions(int, const FileFacts* replaced) {
  // Windows keeps no mode; a read-only file was refused before, so nothing is to copy.
  (void)replaced;
}

bool isTerminal(int fd) {
  DWORD mode;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &mode) != 0;
}

void removeFile(const std::string& path) { DeleteFileW(wide(path).c_str()); }

// Windows has code page 54936; wine 8 does not.
const Wording kMissingConverter = {"it has no code page 54936", "缺少代码页 54936"};

const char kPathSeparators[] = "\\/:";

std::string systemReason(int error) { return std::strerror(error); }

}  // namespace table::platform

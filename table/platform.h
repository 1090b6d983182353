#pragma once
// What the table library needs from the system, one small function each, so another
// system's build replaces this file's implementation and nothing else: converting between
// encodings, putting a finished file in place of another, removing a temporary file
// when a signal ends the program, and opening and telling apart files. Paths are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace table::platform {

// Converts in from the encoding `from` to `to` (iconv's names: "GB18030", "UTF-8"),
// appending to out; each byte that starts no character of `from` becomes replacement.
// False, with out unchanged, when the system cannot convert between the two.
bool convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
             std::string& out);

// Puts the file temporary in the place of path, in one step. Returns 0 or the system's
// error number.
int replaceFile(const std::string& temporary, const std::string& path);

// Creates a new file, private to its owner, named pathStart and six more characters, and
// returns its descriptor open for writing, with its name in *path; or -1 with errno set.
// Until releaseTemporary, a signal that ends the program first removes the file: every
// such signal but the one that cannot be caught, and none the program inherited as
// ignored (as nohup leaves the hang-up). One such file at a time.
int createTemporary(const std::string& pathStart, std::string* path);
// The file is gone or renamed: a signal no longer removes it.
void releaseTemporary();

// What the library needs to know of a file.
struct FileFacts {
  bool regular = false;    // a regular file: not a device, pipe, terminal or console
  std::int64_t size = 0;   // its size in bytes, when regular
  std::uint64_t volume = 0, number = 0;  // together, the file whatever its name
  unsigned mode = 0;       // permission bits, where the system has them
};

// The facts of an open descriptor, or of the file at path; false with errno set (ENOENT
// when path names nothing).
bool factsOf(int fd, FileFacts* facts);
bool factsOf(const std::string& path, FileFacts* facts);

// Whether two facts are of one file, under whatever names.
inline bool sameFile(const FileFacts& a, const FileFacts& b) {
  return a.volume == b.volume && a.number == b.number;
}

// How many of size bytes one read or write passes: Windows' C runtime counts them in an
// unsigned int, and Linux moves less than 2 GiB a call anyway.
inline unsigned callSize(std::size_t size) {
  constexpr unsigned kMost = 1u << 30;
  return size < kMost ? static_cast<unsigned>(size) : kMost;
}

// Opens path for reading, or for writing as it is (a device, a pipe), in binary and kept
// from child processes; the descriptor, or -1 with errno set.
int openForReading(const std::string& path);
int openInPlace(const std::string& path);

// Whether this user may write the existing file path; false with errno set.
bool mayWrite(const std::string& path);

// The file path names once symbolic links are followed, even to a file not there yet;
// path when it names nothing.
std::string resolvedPath(const std::string& path);

// Gives the new file fd the permissions of the file it will replace, or, when none,
// those of a newly made file.
void givePermissions(int fd, const FileFacts* replaced);

// Whether fd is a terminal or console, where progress may be shown.
bool isTerminal(int fd);

// Removes the file path, if it can.
void removeFile(const std::string& path);

// The system's words for the error number error, in the locale's language where the C
// library has them.
std::string systemReason(int error);

// What the system lacks when convert cannot convert, in English and in Chinese, for the
// message that says so.
struct Wording {
  const char* english;
  const char* chinese;
};
extern const Wording kMissingConverter;

// The characters that end a folder's name in a path.
extern const char kPathSeparators[];

}  // namespace table::platform

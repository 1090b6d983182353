#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <limits.h>
#include <locale.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform.h"

namespace table::platform {
namespace {

// One converter per direction, opened on first use and kept: opening one loads glibc's
// conversion module, which costs far more than a cell's conversion.
struct Converter {
  const char* to = nullptr;
  const char* from = nullptr;
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

iconv_t converter(const char* to, const char* from) {
  static thread_local Converter converters[4];
  for (Converter& c : converters) {
    if (c.to && std::strcmp(c.to, to) == 0 && std::strcmp(c.from, from) == 0) return c.cd;
    if (!c.to) {
      c.cd = iconv_open(to, from);
      if (c.cd == reinterpret_cast<iconv_t>(-1)) return c.cd;
      c.to = to;
      c.from = from;
      return c.cd;
    }
  }
  return reinterpret_cast<iconv_t>(-1);
}

// The temporary file a signal removes; a static buffer, since the handler may touch
// nothing else.
char gTemporaryPath[PATH_MAX + 16];
volatile sig_atomic_t gTemporaryExists = 0;

void removeTemporaryAndDie(int signal) {
  if (gTemporaryExists) ::unlink(gTemporaryPath);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// The signals whose default action ends the program: a run stopped by any of them leaves
// no temporary file.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGALRM, SIGUSR1,
                                  SIGUSR2, SIGXFSZ, SIGXCPU,   SIGVTALRM, SIGPROF};

}  // namespace

bool convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
             std::string& out) {
  const iconv_t cd = converter(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // A byte that starts no character here, or a character cut short at the end.
    out.append(replacement);
    ++inPtr;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

int replaceFile(const std::string& temporary, const std::string& path) {
  return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

int createTemporary(const std::string& pathStart, std::string* path) {
  const std::string pattern = pathStart + "XXXXXX";
  if (pattern.size() >= sizeof gTemporaryPath) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(gTemporaryPath, pattern.c_str(), pattern.size() + 1);
  sigset_t ending, previous;
  sigemptyset(&ending);
  for (const int s : kEndingSignals) {
    sigaddset(&ending, s);
    struct sigaction old;
    if (::sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndDie;
    sigemptyset(&action.sa_mask);
    ::sigaction(s, &action, nullptr);
  }
  // Held back until the file is both made and known to the handler.
  ::sigprocmask(SIG_BLOCK, &ending, &previous);
  const int fd = ::mkstemp(gTemporaryPath);
  const int error = errno;
  gTemporaryExists = fd >= 0;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (fd < 0) {
    errno = error;
    return -1;
  }
  *path = gTemporaryPath;
  return fd;
}

void releaseTemporary() { gTemporaryExists = 0; }

namespace {

void fill(const struct stat& s, FileFacts* facts) {
  facts->regular = S_ISREG(s.st_mode);
  facts->size = static_cast<std::int64_t>(s.st_size);
  facts->volume = static_cast<std::uint64_t>(s.st_dev);
  facts->number = static_cast<std::uint64_t>(s.st_ino);
  facts->mode = static_cast<unsigned>(s.st_mode & 07777);
}

}  // namespace

bool factsOf(int fd, FileFacts* facts) {
  struct stat s;
  if (::fstat(fd, &s) != 0) return false;
  fill(s, facts);
  return true;
}

bool factsOf(const std::string& path, FileFacts* facts) {
  struct stat s;
  if (::stat(path.c_str(), &s) != 0) return false;
  fill(s, facts);
  return true;
}

int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }
int openInPlace(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); }

bool mayWrite(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

std::string resolvedPath(const std::string& path) {
  if (char* target = ::realpath(path.c_str(), nullptr)) {
    std::string resolved = target;
    std::free(target);
    return resolved;
  }
  // A link to a file not made yet: the file it names, as the shell's > would make it.
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat facts;
    if (::lstat(at.c_str(), &facts) != 0 || !S_ISLNK(facts.st_mode)) return at;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n <= 0) return at;
    link.resize(static_cast<std::size_t>(n));
    const std::size_t slash = at.find_last_of('/');
    at = link.front() == '/' || slash == std::string::npos ? link : at.substr(0, slash + 1) + link;
  }
  return at;
}

void givePermissions(int fd, const FileFacts* replaced) {
  // mkstemp makes it private.
  mode_t mode;
  if (replaced) {
    mode = static_cast<mode_t>(replaced->mode);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
}

bool isTerminal(int fd) { return ::isatty(fd) == 1; }

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

const Wording kMissingConverter = {"glibc's gconv modules are missing", "缺少 glibc 的 gconv 模块"};

const char kPathSeparators[] = "/";

std::string systemReason(int error) {
  // Made once from the environment, as the messages' language is; the C locale when the
  // system has no such locale.
  static const locale_t locale = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  return locale ? ::strerror_l(error, locale) : ::strerror(error);
}

}  // namespace table::platform

#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform.h"
#include "table_error.h"

namespace table {
namespace {

[[noreturn]] void cannotWrite(const std::string& path, int error) {
  throw TableError{TableError::Kind::CannotWrite, path, error};
}

}  // namespace

OutputFile::OutputFile(const std::string& path, const struct stat& input) : path_(path), target_(path) {
  struct stat existing;
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) cannotWrite(path, errno);
    return;
  }
  // The same file under any name: a device and inode, not a path, say which it is.
  if (exists && existing.st_dev == input.st_dev && existing.st_ino == input.st_ino)
    throw TableError{TableError::Kind::OutputIsInput, path};
  if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) cannotWrite(path, errno);
  // A symbolic link stays and points at the new table, as it would after writing through it.
  if (char* target = exists ? ::realpath(path.c_str(), nullptr) : nullptr) {
    target_ = target;
    std::free(target);
  }
  const std::size_t slash = target_.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  fd_ = platform::createTemporary(directory + "." + name + ".", &temporary_);
  if (fd_ < 0) cannotWrite(path, errno);
  // mkstemp makes it private; give it the mode the file had, or a new file's.
  mode_t mode = existing.st_mode & 07777;
  if (!exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd_, mode);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    platform::releaseTemporary();
  }
}

void OutputFile::commit() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) cannotWrite(path_, errno);
  if (temporary_.empty()) return;
  if (const int error = platform::replaceFile(temporary_, target_)) cannotWrite(path_, error);
  platform::releaseTemporary();
  temporary_.clear();
}

}  // namespace table

#include "output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform.h"
#include "table_error.h"

namespace table {
namespace {

[[noreturn]] void cannotWrite(const std::string& path, int error) {
  throw TableError{TableError::Kind::CannotWrite, path, error};
}

}  // namespace

OutputFile::OutputFile(const std::string& path, const platform::FileFacts& input) : path_(path), target_(path) {
  platform::FileFacts existing;
  const bool exists = platform::factsOf(path, &existing);
  if (exists && !existing.regular) {
    fd_ = platform::openInPlace(path);
    if (fd_ < 0) cannotWrite(path, errno);
    return;
  }
  // The same file under any name: the file's identity, not a path, says which it is.
  if (exists && platform::sameFile(existing, input)) throw TableError{TableError::Kind::OutputIsInput, path};
  // A file the program's standard output or error already writes (-o /dev/stdout under
  // the shell's > or >>) is written through that descriptor: a new file in its place would
  // lose what the shell put there before, after or in append.
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    platform::FileFacts open;
    if (exists && platform::factsOf(stream, &open) && platform::sameFile(existing, open)) {
      fd_ = ::dup(stream);
      if (fd_ < 0) cannotWrite(path, errno);
      return;
    }
  }
  if (exists && !platform::mayWrite(path)) cannotWrite(path, errno);
  // A symbolic link stays and points at the new table, as it would after writing through
  // it, also when the file it names is not there yet.
  target_ = platform::resolvedPath(path);
  const std::size_t slash = target_.find_last_of(platform::kPathSeparators);
  const std::string directory = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  fd_ = platform::createTemporary(directory + "." + name + ".", &temporary_);
  // The file is new, or replaced by a new one: it is the folder that refuses.
  if (fd_ < 0 && errno != ENAMETOOLONG)
    throw TableError{TableError::Kind::CannotWriteIn,
                     directory.empty() ? "." : directory.size() == 1 ? directory : directory.substr(0, slash), errno};
  if (fd_ < 0) cannotWrite(path, errno);
  platform::givePermissions(fd_, exists ? &existing : nullptr);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) {
    platform::removeFile(temporary_);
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

#pragma once
// The output file of a table command (-o): written under a temporary name beside it and
// put in its place only once it is whole, so a run that fails or is stopped leaves the old
// file as it was. Anything but a regular file (/dev/null, a pipe, a terminal) is written
// as it is, since putting a file in its place would replace the device; so is a file
// standard output or error already writes.
#include <string>

#include "platform.h"

namespace table {

class OutputFile {
 public:
  // Opens path for a table read from the file input describes. Fails with TableError:
  // OutputIsInput when path is the input under any name, CannotWrite when it cannot be
  // written (a file its owner made read-only stays so, as with the shell's ">"),
  // CannotWriteIn when its folder takes no new file.
  OutputFile(const std::string& path, const platform::FileFacts& input);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int fd() const { return fd_; }

  // Closes the file and puts it in place. Fails with TableError CannotWrite.
  void commit();

 private:
  std::string path_;       // as given, for messages
  std::string target_;     // the file to replace: a symbolic link's target
  std::string temporary_;  // empty when written in place
  int fd_ = -1;
};

}  // namespace table

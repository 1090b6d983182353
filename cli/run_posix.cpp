// The command line's entry on Linux and the other POSIX systems: argv as bytes, the
// standard streams as descriptors 0 to 2. (Windows has its own in main/windows_main.cpp.)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "run.h"

namespace cli {

int run(int argc, char** argv) {
  // Else "2>&-" would hand descriptor 2 to -o's file, and the errors would land in the table.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
      if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
      }
    }
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run(args, std::cout, std::cerr, languageFromEnvironment());
}

}  // namespace cli

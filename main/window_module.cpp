// The window from its module, loaded only when the window opens: the command line then
// starts without loading Qt and the libraries under it.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "window.h"

namespace {

// The folder of the running program, from /proc: argv[0] may be a bare name from PATH.
std::string programFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return ".";
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/'));
}

}  // namespace

int openWindow(int argc, char** argv) {
  const std::string module = programFolder() + "/" APPARENT_DIP_WINDOW_MODULE;
  // Never closed: Qt leaves handlers behind that run as the program ends.
  void* window = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto start = window ? reinterpret_cast<int (*)(int, char**)>(dlsym(window, "apparentDipOpenWindow"))
                            : nullptr;
  if (!start) {
    std::fprintf(stderr, "apparent-dip: cannot open the window: %s\n", dlerror());
    return 1;
  }
  return start(argc, argv);
}

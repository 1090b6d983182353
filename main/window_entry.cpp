// The entry of the window's module, found by name by window_module.cpp.
#include "start.h"

extern "C" __attribute__((visibility("default"))) int apparentDipOpenWindow(int argc, char** argv) {
  return app::start(argc, argv);
}

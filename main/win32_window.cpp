#include <windows.h>

#include "win32/run_window.h"
#include "window.h"

// The window as the program was started to show it: normal, minimised or maximised.
int openWindow(int /*argc*/, char** /*argv*/) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoW(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
  return win32::runWindow(GetModuleHandleW(nullptr), show);
}

#include <windows.h>

#include "win32/run_window.h"
#include "window.h"

// The window as the program was started to show it: normal, minimised or maximised. A
// console that Windows made for this program alone (a double click in Explorer) goes
// first; a console the user started the program from stays.
int openWindow(int /*argc*/, char** /*argv*/) {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoW(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
  return win32::runWindow(GetModuleHandleW(nullptr), show);
}

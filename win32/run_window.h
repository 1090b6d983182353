#pragma once
// The window program on Windows: Form1 built, shown and run until the user closes it.
#include <windows.h>

namespace win32 {

// Builds Form1, shows it as nCmdShow asks and runs the message loop until the window is
// closed. Returns the program's exit status: 0 once the window is closed, 1 when it
// could not be made (a message box says so).
int runWindow(HINSTANCE instance, int nCmdShow);

}  // namespace win32

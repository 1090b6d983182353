#pragma once
// The DPI of a window. GetDpiForWindow (Windows 10 1607 and later) is found at run time,
// so that the program still starts on Windows 7 and 8, where the system DPI holds.
#include <windows.h>

namespace win32 {

// The DPI of the monitor window is on; the system DPI where that is not known.
unsigned windowDpi(HWND window);

}  // namespace win32

#pragma once
// What a screen reader says for a control, set through Microsoft Active Accessibility's
// dynamic annotation. Where the system has no annotation service the defaults stand: an
// edit is then named by the label just before it in the window order.
#include <windows.h>

namespace win32 {

// Sets control's accessible name and description; a null text leaves that one as it is.
// Fails silently: the annotation is help, never a condition for the window to work.
void annotate(HWND control, const wchar_t* name, const wchar_t* description);

}  // namespace win32

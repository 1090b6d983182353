#pragma once
// Real window messages for the tests: the program's message loop run until nothing is
// waiting (the dialog keys included), and keys, characters and clicks posted as Windows
// posts them to the control that has the focus.
#include <windows.h>

#include <string_view>

namespace window_messages {

// dialog may be null once the window is gone.
inline void pump(HWND dialog) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (dialog && IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A key pressed and released on the control that has the focus.
inline void key(HWND dialog, WORD virtualKey) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(GetFocus(), WM_KEYDOWN, virtualKey, 1 | scan);
  pump(dialog);
  PostMessageW(GetFocus(), WM_KEYUP, virtualKey, 1 | scan | (1LL << 30) | (1LL << 31));
  pump(dialog);
}

// Characters typed into the control that has the focus.
inline void type(HWND dialog, std::u16string_view text) {
  for (char16_t c : text) {
    PostMessageW(GetFocus(), WM_CHAR, c, 1);
    pump(dialog);
  }
}

// A left click at the middle of target.
inline void click(HWND dialog, HWND target) {
  RECT client;
  GetClientRect(target, &client);
  const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  pump(dialog);
  PostMessageW(target, WM_LBUTTONUP, 0, at);
  pump(dialog);
}

}  // namespace window_messages

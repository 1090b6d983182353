/*
 * Builds Form1, shows it and pumps messages until GetMessageW stops returning a positive value.
 * IsDialogMessageW gets the first look at every message. Any std::exception from building or
 * running is reported in a message box and makes the status 1.
 */
#include "run_window.h"

#include <exception>
#include <string>

#include "form1_window.h"

namespace win32 {

int runWindow(HINSTANCE instance, int nCmdShow) {
  int status = 0;
  try {
    Form1Window form1(instance);
    FormWindow& form = form1.window();
    form.quitOnClose();
    form.show(nCmdShow);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      // Tab and Shift+Tab move the focus along the controls' order.
      if (IsDialogMessageW(form.handle(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // For WM_QUIT, wParam holds the code passed to PostQuitMessage.
    status = static_cast<int>(message.wParam);
  } catch (const std::exception& error) {
    const std::string what = error.what();  // plain ASCII, from this library
    const std::wstring message = L"无法打开窗口：" + std::wstring(what.begin(), what.end());
    MessageBoxW(nullptr, message.c_str(), L"视倾角计算", MB_OK | MB_ICONERROR);
    status = 1;
  }
  return status;
}

}  // namespace win32

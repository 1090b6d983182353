#include "run_window.h"

#include <objbase.h>

#include <exception>
#include <string>

#include "form1_window.h"

namespace win32 {

int runWindow(HINSTANCE instance, int nCmdShow) {
  // The pictures are decoded and the controls annotated through COM.
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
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
    status = static_cast<int>(message.wParam);
  } catch (const std::exception& error) {
    const std::string what = error.what();
    MessageBoxW(nullptr, std::wstring(what.begin(), what.end()).c_str(), L"视倾角计算",
                MB_OK | MB_ICONERROR);
    status = 1;
  }
  if (com) CoUninitialize();
  return status;
}

}  // namespace win32

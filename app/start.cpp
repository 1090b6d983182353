#include "start.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "form1.h"

namespace app {
namespace {

bool displayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

}  // namespace

int start(int argc, char** argv) {
  if (!displayAvailable()) {
    std::fputs("apparent-dip: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
               stderr);
    return 1;
  }
  QApplication application(argc, argv);
  // Wayland matches the window to its desktop entry, and so to its icon, by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(APPARENT_DIP_APP_ID));
  Form1 form;
  form.show();
  return application.exec();
}

}  // namespace app

#include "start.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "form1.h"

namespace app {
namespace {

// The variables that choose where the window opens.
constexpr const char* kDisplayVariables[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};

bool displayNamed() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  for (const char* name : kDisplayVariables) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
#else
  return true;
#endif
}

// The display variables that are set, as NAME=value, each value cut short and with its
// control characters replaced so that the report stays one line.
std::string namedDisplays() {
  std::string named;
  for (const char* name : kDisplayVariables) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string shown(value, std::min<std::size_t>(std::strlen(value), 60));
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    named += (named.empty() ? "" : ", ") + std::string(name) + "=" + shown;
  }
  return named;
}

// Qt ends the program with qFatal, and so SIGABRT and a core dump, when no platform
// plugin can open a display: a DISPLAY with no server behind it, a stale WAYLAND_DISPLAY,
// a QT_QPA_PLATFORM that is not installed. Qt's own choice among the platforms is the
// only sure test of whether one works, so the messages of start-up are held back while
// QApplication is made: a fatal one ends the program with one line and exit status 1; on
// success the held ones go out as they would have.
struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

std::mutex heldMutex;
QList<HeldMessage> held;

void holdStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::string line =
        "apparent-dip: cannot open the window: no display could be used (" + namedDisplays() + ")\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);  // QApplication is half made: nothing may run its destructors
  }
  const std::lock_guard lock(heldMutex);
  held.append({type, context.file, context.function, context.category, context.line, text});
}

void releaseHeldMessages(QtMessageHandler previous) {
  QList<HeldMessage> messages;
  {
    const std::lock_guard lock(heldMutex);
    messages.swap(held);
  }
  for (const HeldMessage& m : messages) {
    const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                     m.function.isNull() ? nullptr : m.function.constData(),
                                     m.category.isNull() ? nullptr : m.category.constData());
    previous(m.type, context, m.text);
  }
}

}  // namespace

int start(int argc, char** argv) {
  if (!displayNamed()) {
    std::fputs("apparent-dip: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
               stderr);
    return 1;
  }
  const QtMessageHandler previous = qInstallMessageHandler(holdStartUpMessage);
  QApplication application(argc, argv);
  qInstallMessageHandler(previous);
  releaseHeldMessages(previous);
  // Wayland matches the window to its desktop entry, and so to its icon, by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(APPARENT_DIP_APP_ID));
  Form1 form;
  form.show();
  return application.exec();
}

}  // namespace app

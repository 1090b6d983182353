// The event dispatch of Form1: which Qt event runs which handler, and the one place that
// catches a runtime error and hands it to the reporter.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "form1.h"
#include "runtime/error.h"
#include "runtime/float_check.h"

namespace app {

template <typename Handler>
void Form1::dispatch(Handler handler) {
  rt::clearFloatFlags();
  blamed_ = nullptr;
  try {
    handler();
  } catch (const rt::Error& error) {
    // The handler ends at the failing step; what it wrote before stays.
    reporter_->report(reportFor(error));
  }
  blamed_ = nullptr;
}

ErrorReport Form1::reportFor(const rt::Error& error) const {
  ErrorReport report{error.kind(), {}, {}, {}};
  if (!blamed_) return report;
  report.field = blamed_->objectName();
  report.text = blamed_->text();
  report.caption = blamed_->accessibleName();  // the caption of the label that names it
  return report;
}

void Form1::connectEvents() {
  fieldHandlers_ = {
      {Text1, {&Form1::Text1_GotFocus, &Form1::Text1_LostFocus, nullptr, &Form1::Text1_KeyPress}},
      {Text2, {&Form1::Text2_GotFocus, &Form1::Text2_LostFocus, nullptr, &Form1::Text2_KeyPress}},
      {Text3, {&Form1::Text3_GotFocus, &Form1::Text3_LostFocus, nullptr, &Form1::Text3_KeyPress}},
      {Text4, {&Form1::Text4_GotFocus, nullptr, &Form1::Text4_Click, &Form1::Text4_KeyPress}},
      {Text5, {&Form1::Text5_GotFocus, nullptr, &Form1::Text5_Click, &Form1::Text5_KeyPress}},
      {Text6, {&Form1::Text6_GotFocus, nullptr, &Form1::Text6_Click, &Form1::Text6_KeyPress}},
  };
  connect(Command1, &QPushButton::clicked, this, [this] { dispatch([this] { Command1_Click(); }); });
  // textEdited is every change but a written one; setText runs the handler for those.
  connect(Text7, &QLineEdit::textEdited, this, [this] { dispatch([this] { Text7_Change(); }); });
}

const Form1::FieldHandlers* Form1::handlersOf(QObject* control) const {
  for (const auto& [field, handlers] : fieldHandlers_) {
    if (field == control) return &handlers;
  }
  return nullptr;
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: return dispatchFocus(watched, event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: return dispatchMouse(watched, event);
    case QEvent::KeyPress: return dispatchKey(watched, event);
    default: return QWidget::eventFilter(watched, event);
  }
}

// GotFocus and LostFocus are focus moves inside the window. Activation coming back from a
// message box, a popup menu or another program is not one, and must empty nothing.
bool Form1::dispatchFocus(QObject* watched, QEvent* event) {
  const auto* focus = static_cast<QFocusEvent*>(event);
  if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason)
    return false;
  const FieldHandlers* handlers = handlersOf(watched);
  if (!handlers) return false;
  const auto handler = event->type() == QEvent::FocusIn ? handlers->gotFocus : handlers->lostFocus;
  if (handler) dispatch([&] { (this->*handler)(); });
  return false;
}

// Click of a text box is a left press and release inside it; the press has already
// moved the focus, so LostFocus and GotFocus come first.
bool Form1::dispatchMouse(QObject* watched, QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  if (event->type() != QEvent::MouseButtonRelease) {
    pressedIn_ = watched;
    return false;
  }
  const bool click = pressedIn_ == watched &&
                     static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
  pressedIn_ = nullptr;
  if (!click) return false;
  if (const FieldHandlers* handlers = handlersOf(watched); handlers && handlers->click)
    dispatch([&] { (this->*handlers->click)(); });
  return false;
}

// KeyPress gets the character code before the character reaches the field; Return and
// the keypad's Enter are code 13. A focused OK button answers Enter as a click.
bool Form1::dispatchKey(QObject* watched, QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == Command1) {
    if (!enter) return false;
    if (!key->isAutoRepeat()) dispatch([this] { Command1_Click(); });
    return true;
  }
  std::int16_t KeyAscii = 0;
  if (enter) KeyAscii = 13;
  else if (key->key() == Qt::Key_Backspace) KeyAscii = 8;
  else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 0x20)
    KeyAscii = static_cast<std::int16_t>(key->text().at(0).unicode());
  if (KeyAscii == 0) return false;
  if (const FieldHandlers* handlers = handlersOf(watched); handlers && handlers->keyPress)
    dispatch([&] { (this->*handlers->keyPress)(KeyAscii); });
  return false;
}

}  // namespace app

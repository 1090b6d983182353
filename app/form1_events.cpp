// The event dispatch of Form1: which Qt event runs which handler, and the one place that
// catches a runtime error and hands it to the reporter.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPushButton>

#include "colors.h"
#include "form1.h"
#include "form_description.h"
#include "runtime/error.h"
#include "runtime/float_check.h"

namespace app {
namespace {

// Set on a marked field: its accessible description without the problem.
constexpr char kPlainDescription[] = "plainDescription";

}  // namespace

template <typename Handler>
void Form1::dispatch(Handler handler, QLineEdit* typedIn) {
  rt::clearFloatFlags();
  blamed_ = nullptr;
  culprit_ = angle::Input::None;
  try {
    handler();
  } catch (const rt::Error& error) {
    // The handler ends at the failing step; what it wrote before stays. A text being
    // typed may not read yet ("-", "1e-"): a message box then would take the keys that
    // follow, so the field says it instead.
    if (typedIn && blamed_ == typedIn) markUnreadable(typedIn, reportFor(error));
    else reporter_->report(reportFor(error));
  }
  blamed_ = nullptr;
  culprit_ = angle::Input::None;
}

ErrorReport Form1::reportFor(const rt::Error& error) const {
  ErrorReport report{error.kind(), {}, {}, {}};
  const QLineEdit* field = blamed_ ? blamed_ : fieldOf(culprit_);
  if (!field) return report;
  report.field = field->objectName();
  report.text = field->text();
  report.caption = field->accessibleName();  // the caption of the label that names it
  return report;
}

void Form1::wireEvents(const std::vector<QWidget*>& controls) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlDescription& row = kForm1Controls[i];
    QWidget* control = controls[i];
    const QByteArray name(row.name);
    if (const int member = metaObject()->indexOfProperty(name); member >= 0)
      metaObject()->property(member).write(this, QVariant::fromValue(control));
    if (row.kind != ControlKind::TextBox && row.kind != ControlKind::CommandButton) continue;
    const auto handler = [&](const char* event, const char* parameters) {
      return metaObject()->indexOfMethod(
          QMetaObject::normalizedSignature(name + '_' + event + '(' + parameters + ')'));
    };
    const Handlers handlers{handler("GotFocus", ""), handler("LostFocus", ""), handler("Click", ""),
                            handler("KeyPress", "std::int16_t&"), handler("Change", "")};
    handlers_.emplace_back(control, handlers);
    control->installEventFilter(this);
    if (auto* button = qobject_cast<QPushButton*>(control); button && handlers.click >= 0) {
      connect(button, &QPushButton::clicked, this,
              [this, click = handlers.click] { dispatch([this, click] { run(click); }); });
    }
    // textEdited is every change but a written one; setText runs the handler for those,
    // and its emptying, made as an edit, is let pass here.
    if (auto* box = qobject_cast<QLineEdit*>(control); box && handlers.change >= 0) {
      connect(box, &QLineEdit::textEdited, this, [this, box, change = handlers.change] {
        if (writing_) return;
        dispatch([this, box, change] { runChange(box, change); }, box);
      });
    }
  }
}

const Form1::Handlers* Form1::handlersOf(QObject* control) const {
  for (const auto& [wired, handlers] : handlers_) {
    if (wired == control) return &handlers;
  }
  return nullptr;
}

// A Change handler that returns has read its field's text, so a mark on it goes.
void Form1::runChange(QLineEdit* field, int handler) {
  run(handler);
  unmark(field);
}

void Form1::markUnreadable(QLineEdit* field, const ErrorReport& report) {
  if (!field->property(kPlainDescription).isValid())
    field->setProperty(kPlainDescription, field->accessibleDescription());
  const QString plain = field->property(kPlainDescription).toString();
  QPalette palette = field->palette();
  const QColor base = colorFromValue(field->property(kBackColorProperty).toUInt(), this->palette());
  palette.setColor(QPalette::Base, unreadableTint(base));
  field->setPalette(palette);
  const QString message = errorMessage(report);
  field->setToolTip(message);
  field->setAccessibleDescription(plain + QStringLiteral("（") + message.section(u'\n', 0, 0) +
                                  QStringLiteral("）"));
}

void Form1::unmark(QLineEdit* field) {
  const QVariant plain = field->property(kPlainDescription);
  if (!plain.isValid()) return;
  field->setProperty(kPlainDescription, QVariant());
  setBackColor(field, field->property(kBackColorProperty).toUInt());
  field->setToolTip(QString());
  field->setAccessibleDescription(plain.toString());
}

// Straight through this class's own metacall, not QMetaMethod::invoke, so that a runtime
// error unwinds through no frame of Qt's on its way to the dispatch.
void Form1::run(int handler, std::int16_t* KeyAscii) {
  if (handler < 0) return;
  void* arguments[] = {nullptr, KeyAscii};
  qt_metacall(QMetaObject::InvokeMetaMethod, handler, arguments);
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
  const Handlers* handlers = handlersOf(watched);
  if (!handlers) return false;
  const int handler = event->type() == QEvent::FocusIn ? handlers->gotFocus : handlers->lostFocus;
  if (handler >= 0) dispatch([&] { run(handler); });
  return false;
}

// Click of a text box is a left press and release inside it; the press has already
// moved the focus, so LostFocus and GotFocus come first.
bool Form1::dispatchMouse(QObject* watched, QEvent* event) {
  // A button's click comes from its clicked signal, which keys and accessibility send too.
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton || qobject_cast<QPushButton*>(watched)) return false;
  if (event->type() != QEvent::MouseButtonRelease) {
    pressedIn_ = watched;
    return false;
  }
  const bool click = pressedIn_ == watched &&
                     static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
  pressedIn_ = nullptr;
  if (!click) return false;
  if (const Handlers* handlers = handlersOf(watched); handlers && handlers->click >= 0)
    dispatch([&] { run(handlers->click); });
  return false;
}

// KeyPress gets the character code before the character reaches the field; Return and
// the keypad's Enter are code 13. A focused OK button answers Enter as a click.
bool Form1::dispatchKey(QObject* watched, QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const Handlers* handlers = handlersOf(watched);
  if (!handlers) return false;
  if (qobject_cast<QPushButton*>(watched)) {
    if (!enter) return false;
    if (!key->isAutoRepeat()) dispatch([&] { run(handlers->click); });
    return true;
  }
  std::int16_t KeyAscii = 0;
  if (enter) KeyAscii = 13;
  else if (key->key() == Qt::Key_Backspace) KeyAscii = 8;
  else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 0x20)
    KeyAscii = static_cast<std::int16_t>(key->text().at(0).unicode());
  if (KeyAscii == 0) return false;
  if (handlers->keyPress >= 0) dispatch([&] { run(handlers->keyPress, &KeyAscii); });
  return false;
}

}  // namespace app

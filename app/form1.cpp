#include "form1.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>

#include "colors.h"
#include "error_reporter.h"
#include "fonts.h"
#include "form_builder.h"

namespace app {

rt::Text LineEditControl::text() const { return box_->text().toStdU16String(); }

void LineEditControl::setText(const rt::Text& value) {
  if (!value.empty()) {
    box_->setText(QString::fromStdU16String(value));
  } else if (!box_->text().isEmpty()) {
    // Emptied as an edit, not replaced, so that it goes on the field's undo history and
    // Ctrl+Z brings back what was taken away; setText would clear that history.
    const QScopedValueRollback writing(writing_, true);
    box_->selectAll();
    box_->del();
  }
  // A line edit shows the part of its text around the cursor, which setText leaves at
  // the end; a written text is read from its first character.
  box_->setCursorPosition(0);
}

void LineEditControl::setBackColor(std::uint32_t value) {
  box_->setProperty(kBackColorProperty, value);
  QPalette palette = box_->palette();
  // System colours from the window's palette: the field's own Base is its old colour.
  palette.setColor(QPalette::Base, colorFromValue(value, box_->window()->palette()));
  box_->setPalette(palette);
}

void LineEditControl::mark(const rt::Text& message) {
  if (!marked_) plainDescription_ = box_->accessibleDescription();
  marked_ = true;
  QPalette palette = box_->palette();
  const QColor base =
      colorFromValue(box_->property(kBackColorProperty).toUInt(), box_->window()->palette());
  palette.setColor(QPalette::Base, unreadableTint(base));
  box_->setPalette(palette);
  box_->setToolTip(QString::fromStdU16String(message));
  box_->setAccessibleDescription(plainDescription_ + QStringLiteral("（") +
                                 QString::fromStdU16String(form::summaryOf(message)) +
                                 QStringLiteral("）"));
}

void LineEditControl::unmark() {
  if (!marked_) return;
  marked_ = false;
  setBackColor(box_->property(kBackColorProperty).toUInt());
  box_->setToolTip(QString());
  box_->setAccessibleDescription(plainDescription_);
}

Form1::Form1(form::ErrorReporter* reporter, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint),
      ownReporter_(reporter ? nullptr : std::make_unique<MessageBoxReporter>(this)) {
  installFontSubstitutions();
  built_ = buildForm(*this, form::kForm1, form::kForm1Controls);
  std::vector<form::Control*> controls(built_.size(), nullptr);
  for (std::size_t row = 0; row < built_.size(); ++row) {
    if (!form::takesEvents(form::kForm1Controls[row])) continue;
    built_[row]->installEventFilter(this);
    if (auto* box = qobject_cast<QLineEdit*>(built_[row])) {
      fields_.push_back(std::make_unique<LineEditControl>(box));
      controls[row] = fields_.back().get();
    }
  }
  form_ = std::make_unique<form::Form1>(controls, reporter ? *reporter : *ownReporter_);

  for (std::size_t row = 0; row < built_.size(); ++row) {
    if (auto* button = qobject_cast<QPushButton*>(built_[row]))
      connect(button, &QPushButton::clicked, this, [this, row] { form_->dispatch(row, form::Event::Click); });
  }
  // textEdited is every change but a written one; the dispatch runs Change for those, and
  // the emptying that a write makes as an edit is let pass here.
  for (const auto& field : fields_) {
    const auto row = static_cast<std::size_t>(rowOf(field->box()));
    if (!form::Form1::handles(row, form::Event::Change)) continue;
    connect(field->box(), &QLineEdit::textEdited, this, [this, row, field = field.get()] {
      if (!field->writing()) form_->dispatch(row, form::Event::Change);
    });
  }
}

// Children outlive this class's members while QWidget's destructor deletes them, and the
// focus moving among them then must not reach the handlers.
Form1::~Form1() {
  for (QWidget* control : built_) {
    control->removeEventFilter(this);
    disconnect(control, nullptr, this, nullptr);
  }
}

int Form1::rowOf(const QObject* control) const {
  const auto found = std::find(built_.begin(), built_.end(), control);
  return found == built_.end() ? -1 : static_cast<int>(found - built_.begin());
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  const int row = rowOf(watched);
  if (row < 0) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: return dispatchFocus(row, event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: return dispatchMouse(row, watched, event);
    case QEvent::KeyPress: return dispatchKey(row, watched, event);
    default: return QWidget::eventFilter(watched, event);
  }
}

// GotFocus and LostFocus are focus moves inside the window. Activation coming back from a
// message box, a popup menu or another program is not one, and must empty nothing.
bool Form1::dispatchFocus(int row, QEvent* event) {
  const auto* focus = static_cast<QFocusEvent*>(event);
  if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason)
    return false;
  form_->dispatch(static_cast<std::size_t>(row),
                  event->type() == QEvent::FocusIn ? form::Event::GotFocus : form::Event::LostFocus);
  return false;
}

// Click of a text box is a left press and release inside it; the press has already
// moved the focus, so LostFocus and GotFocus come first.
bool Form1::dispatchMouse(int row, QObject* watched, QEvent* event) {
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
  if (click) form_->dispatch(static_cast<std::size_t>(row), form::Event::Click);
  return false;
}

// KeyPress gets the character code before the character reaches the field; Return and
// the keypad's Enter are code 13. A focused OK button answers Enter as a click.
bool Form1::dispatchKey(int row, QObject* watched, QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const auto control = static_cast<std::size_t>(row);
  if (qobject_cast<QPushButton*>(watched)) {
    if (!enter) return false;
    if (!key->isAutoRepeat()) form_->dispatch(control, form::Event::Click);
    return true;
  }
  std::int16_t KeyAscii = 0;
  if (enter) KeyAscii = 13;
  else if (key->key() == Qt::Key_Backspace) KeyAscii = 8;
  else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 0x20)
    KeyAscii = static_cast<std::int16_t>(key->text().at(0).unicode());
  if (KeyAscii != 0) form_->dispatchKeyPress(control, KeyAscii);
  return false;
}

}  // namespace app

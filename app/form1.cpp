#include "form1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <utility>

#include "angle/calculation.h"
#include "angle/module1.h"
#include "angle/section.h"
#include "colors.h"
#include "fonts.h"
#include "form_builder.h"
#include "form_description.h"
#include "runtime/convert.h"
#include "runtime/float_check.h"

namespace app {

// The field is blamed while the step runs and the earlier blame is back once it is done;
// an error leaves it blamed for the dispatch to name.
template <typename Step>
auto Form1::blaming(QLineEdit* field, Step step) {
  QLineEdit* const saved = std::exchange(blamed_, field);
  auto result = step();
  blamed_ = saved;
  return result;
}

Form1::Form1(ErrorReporter* reporter, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint),
      ownReporter_(reporter ? nullptr : std::make_unique<MessageBoxReporter>(this)),
      reporter_(reporter ? reporter : ownReporter_.get()) {
  installFontSubstitutions();
  wireEvents(buildForm(*this, kForm1, kForm1Controls));
}

// Children outlive this class's members while QWidget's destructor deletes them, and the
// focus moving among them then must not reach the handlers.
Form1::~Form1() {
  for (const auto& [control, handlers] : handlers_) {
    control->removeEventFilter(this);
    disconnect(control, nullptr, this, nullptr);
  }
}

// ---- Handlers: each does its steps in order, through the control properties.

void Form1::Command1_Click() {
  if (rt::isEmpty(text(Text3))) setText(Text3, u"1");
  const angle::CalculationTexts texts{text(Text3), text(Text4), text(Text5), text(Text6)};
  // calculate keeps culprit_ on the input under way, so an error leaves it naming its cause.
  const angle::CalculationResult result = angle::calculate(texts, &culprit_);
  culprit_ = angle::Input::None;
  setText(Text7, result.degrees);
}

QLineEdit* Form1::fieldOf(angle::Input input) const {
  switch (input) {
    case angle::Input::Ratio: return Text3;
    case angle::Input::DipDirection: return Text4;
    case angle::Input::Dip: return Text5;
    case angle::Input::Section: return Text6;
    case angle::Input::HorizontalScale: return Text2;
    case angle::Input::VerticalScale: return Text1;
    case angle::Input::None: break;
  }
  return nullptr;
}

void Form1::Text7_Change() {
  // Until the number reads, the angle below shows nothing rather than an old answer.
  setText(Text8, u"");
  const double x = numberIn(Text7);
  setText(Text8, rt::variantToText(Module1::DegreesToDms(x)));
}

void Form1::Text4_Click() { setText(Text4, u""); }
void Form1::Text5_Click() { setText(Text5, u""); }
void Form1::Text6_Click() { setText(Text6, u""); }
void Form1::Text4_GotFocus() { setText(Text4, u""); }
void Form1::Text5_GotFocus() { setText(Text5, u""); }
void Form1::Text6_GotFocus() { setText(Text6, u""); }
void Form1::Text4_KeyPress(std::int16_t& KeyAscii) { pressOnEnter(KeyAscii); }
void Form1::Text5_KeyPress(std::int16_t& KeyAscii) { pressOnEnter(KeyAscii); }
void Form1::Text6_KeyPress(std::int16_t& KeyAscii) { pressOnEnter(KeyAscii); }
void Form1::Text3_KeyPress(std::int16_t& KeyAscii) { pressOnEnter(KeyAscii); }

void Form1::Text1_GotFocus() { scaleGotFocus(Text1); }
void Form1::Text2_GotFocus() { scaleGotFocus(Text2); }
void Form1::Text1_KeyPress(std::int16_t& KeyAscii) { scaleKeyPress(KeyAscii, Text2); }
void Form1::Text2_KeyPress(std::int16_t& KeyAscii) { scaleKeyPress(KeyAscii, Text1); }
void Form1::Text1_LostFocus() { computeRatioIfBothScales(); }
void Form1::Text2_LostFocus() { computeRatioIfBothScales(); }

void Form1::Text3_GotFocus() {
  setText(Text1, u"");
  setText(Text2, u"");
  setBackColor(Text1, kButtonFaceColor);
  setBackColor(Text2, kButtonFaceColor);
  setText(Text3, u"");
}

void Form1::Text3_LostFocus() {
  if (rt::isEmpty(text(Text3))) setText(Text3, u"1");
}

void Form1::pressOnEnter(std::int16_t KeyAscii) {
  if (KeyAscii == 13) setValue(Command1, true);
}

void Form1::scaleGotFocus(QLineEdit* field) {
  setBackColor(field, kWindowBackgroundColor);
  setText(field, u"");
}

void Form1::scaleKeyPress(std::int16_t KeyAscii, QLineEdit* other) {
  if (KeyAscii != 13) return;
  if (rt::isEmpty(text(other))) return;
  computeRatio();
  setValue(Command1, true);
}

void Form1::computeRatioIfBothScales() {
  const bool verticalEmpty = rt::isEmpty(text(Text1));
  const bool horizontalEmpty = rt::isEmpty(text(Text2));
  if (!verticalEmpty && !horizontalEmpty) computeRatio();
}

void Form1::computeRatio() {
  const rt::Text vertical = text(Text1);
  const rt::Text horizontal = text(Text2);
  const float ratio = angle::scaleRatio(horizontal, vertical, &culprit_);
  culprit_ = angle::Input::None;
  setText(Text3, rt::singleToText(ratio));
}

// ---- Control properties

rt::Text Form1::text(QLineEdit* field) {
  rt::Text value = field->text().toStdU16String();
  rt::clearFloatFlags();
  return value;
}

void Form1::setText(QLineEdit* field, const rt::Text& value) {
  if (!value.empty()) {
    field->setText(QString::fromStdU16String(value));
  } else if (!field->text().isEmpty()) {
    // Emptied as an edit, not replaced, so that it goes on the field's undo history and
    // Ctrl+Z brings back what was taken away; setText would clear that history.
    const QScopedValueRollback writing(writing_, true);
    field->selectAll();
    field->del();
  }
  // A line edit shows the part of its text around the cursor, which setText leaves at
  // the end; a written text is read from its first character.
  field->setCursorPosition(0);
  // Written text counts as a change even when it is the same, so the angle text always
  // follows the number shown.
  if (const Handlers* handlers = handlersOf(field); handlers && handlers->change >= 0)
    runChange(field, handlers->change);
  rt::clearFloatFlags();
}

void Form1::setBackColor(QLineEdit* field, std::uint32_t value) {
  field->setProperty(kBackColorProperty, value);
  QPalette palette = field->palette();
  // System colours from the window's palette: the field's own Base is its old colour.
  palette.setColor(QPalette::Base, colorFromValue(value, this->palette()));
  field->setPalette(palette);
  rt::clearFloatFlags();
}

void Form1::setValue(QPushButton* button, bool value) {
  if (const Handlers* handlers = handlersOf(button); value && handlers) run(handlers->click);
  rt::clearFloatFlags();
}

// ---- Conversions that name their field

double Form1::numberIn(QLineEdit* field) {
  return blaming(field, [&] { return rt::textToDouble(text(field)); });
}

}  // namespace app

#include "form1.h"

#include <algorithm>
#include <cassert>

#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"

namespace form {
namespace {

constexpr std::size_t kNone = kForm1Controls.size();

const EventRow* rowFor(std::size_t row, Event event) {
  for (const EventRow& entry : form1Events())
    if (entry.control == row && entry.event == event) return &entry;
  return nullptr;
}

// The field that holds a calculation's input; kNone for none.
std::size_t fieldOf(angle::Input input) {
  switch (input) {
    case angle::Input::Ratio: return rowOf("Text3");
    case angle::Input::DipDirection: return rowOf("Text4");
    case angle::Input::Dip: return rowOf("Text5");
    case angle::Input::Section: return rowOf("Text6");
    case angle::Input::HorizontalScale: return rowOf("Text2");
    case angle::Input::VerticalScale: return rowOf("Text1");
    case angle::Input::None: break;
  }
  return kNone;
}

}  // namespace

Form1::Form1(std::span<Control* const> controls, ErrorReporter& reporter)
    : controls_(controls.begin(), controls.end()), reporter_(reporter), blamed_(kNone) {
  assert(controls_.size() == kForm1Controls.size());
}

bool Form1::handles(std::size_t row, Event event) { return rowFor(row, event) != nullptr; }

template <typename Run>
void Form1::guarded(Run run, std::size_t typedIn) {
  rt::clearFloatFlags();
  blamed_ = kNone;
  culprit_ = angle::Input::None;
  try {
    run();
  } catch (const rt::Error& error) {
    // The handler ends at the failing step; what it wrote before stays. A text being
    // typed may not read yet ("-", "1e-"): a message box then would take the keys that
    // follow, so the field says it instead.
    const ErrorReport report = reportFor(error);
    if (typedIn != kNone && blamed_ == typedIn) control(typedIn).mark(errorMessage(report));
    else reporter_.report(report);
  }
  blamed_ = kNone;
  culprit_ = angle::Input::None;
}

void Form1::dispatch(std::size_t row, Event event) {
  const EventRow* entry = rowFor(row, event);
  if (!entry || !entry->handler) return;
  if (event == Event::Change) guarded([&] { runChange(row); }, row);
  else guarded([&] { entry->handler(*this); }, kNone);
}

void Form1::dispatchKeyPress(std::size_t row, std::int16_t& KeyAscii) {
  const EventRow* entry = rowFor(row, Event::KeyPress);
  if (!entry) return;
  guarded([&] { entry->keyPress(*this, KeyAscii); }, kNone);
}

// A Change handler that returns has read its field's text, so a mark on it goes.
void Form1::runChange(std::size_t row) {
  rowFor(row, Event::Change)->handler(*this);
  control(row).unmark();
}

Control& Form1::control(std::size_t row) const {
  assert(controls_[row]);
  return *controls_[row];
}

ErrorReport Form1::reportFor(const rt::Error& error) const {
  ErrorReport report{error.kind(), {}, {}, {}};
  const std::size_t row = blamed_ != kNone ? blamed_ : fieldOf(culprit_);
  if (row == kNone) return report;
  report.field = kForm1Controls[row].name;
  report.text = control(row).text();
  if (const char16_t* caption = captionOf(row)) report.caption = caption;
  return report;
}

rt::Text Form1::text(ControlRef field) {
  rt::Text value = control(field.row).text();
  rt::clearFloatFlags();
  return value;
}

void Form1::setText(ControlRef field, const rt::Text& value) {
  control(field.row).setText(value);
  if (handles(field.row, Event::Change)) runChange(field.row);
  rt::clearFloatFlags();
}

void Form1::setBackColor(ControlRef field, std::uint32_t value) {
  control(field.row).setBackColor(value);
  rt::clearFloatFlags();
}

void Form1::setValue(ControlRef button, bool value) {
  if (const EventRow* click = rowFor(button.row, Event::Click); value && click) click->handler(*this);
  rt::clearFloatFlags();
}

// The field is blamed while the conversion runs and the earlier blame is back once it is
// done; an error leaves it blamed for the dispatch to name.
double Form1::numberIn(ControlRef field) {
  const std::size_t saved = std::exchange(blamed_, field.row);
  const double value = rt::textToDouble(text(field));
  blamed_ = saved;
  return value;
}

}  // namespace form

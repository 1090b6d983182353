#pragma once
// Form1 without a toolkit: the dispatch that runs a handler for a (control, event) and
// turns a runtime error into a report or a mark, and the control properties the handlers
// work through. A shell builds its controls from the description (form_description.h),
// hands Form1 one Control per text box and turns its toolkit's events into dispatch
// calls; the handlers and their table are in form1_events.cpp.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "angle/calculation.h"
#include "control.h"
#include "error_report.h"
#include "form_description.h"
#include "runtime/text.h"

namespace form {

enum class Event { GotFocus, LostFocus, Click, KeyPress, Change };

// A control of Form1 by its row in kForm1Controls, made from its name when compiled: a
// name the description lacks fails to build.
struct ControlRef {
  consteval ControlRef(const char* name) : row(rowOf(name)) {  // NOLINT: names convert
    if (row == kForm1Controls.size()) throw "no control of this name in Form1's description";
  }
  std::size_t row;
};

class Form1;
using Handler = void (*)(Form1&);
using KeyPressHandler = void (*)(Form1&, std::int16_t& KeyAscii);

// One row of the event table: the handler a control runs on an event.
struct EventRow {
  consteval EventRow(ControlRef of, Event on, Handler run, const char* named)
      : control(of.row), event(on), handler(run), name(named) {
    check();
    if (event == Event::KeyPress) throw "a KeyPress handler takes the key code";
  }
  consteval EventRow(ControlRef of, Event on, KeyPressHandler run, const char* named)
      : control(of.row), event(on), keyPress(run), name(named) {
    check();
    if (event != Event::KeyPress) throw "only a KeyPress handler takes the key code";
  }

  std::size_t control;
  Event event;
  Handler handler = nullptr;
  KeyPressHandler keyPress = nullptr;
  const char* name;  // "Text4_KeyPress"

 private:
  consteval void check() const {
    if (!takesEvents(kForm1Controls[control])) throw "only text boxes and buttons take events";
  }
};

// Form1's event table: every handler with the control and event that run it.
std::span<const EventRow> form1Events();

class Form1 {
 public:
  // controls holds, for each row of kForm1Controls, that control's Control for a text box
  // and nullptr for the rest. Errors go to reporter. Both must outlive the form.
  Form1(std::span<Control* const> controls, ErrorReporter& reporter);

  // True when the control of row has a handler for event.
  static bool handles(std::size_t row, Event event);

  // Runs the control's handler for event, if it has one, to its end; an error it raises
  // is reported, or, for Change (the user's own edit of the field), marks the field when
  // its own text is what does not read: a message box would take the keys still coming.
  void dispatch(std::size_t row, Event event);
  // KeyPress, with the key's character code (13 Enter, 8 Backspace), before the key
  // reaches the field.
  void dispatchKeyPress(std::size_t row, std::int16_t& KeyAscii);

  // Control properties, for the handlers. Each clears the float flags when done: the
  // toolkit's work behind a property (layout, painting) may leave one set, which the next
  // checked step would take for its own error.
  rt::Text text(ControlRef field);
  // Writing a field that has a Change handler runs it to its end before returning, even
  // for the text it already holds, so the angle text always follows the number shown.
  void setText(ControlRef field, const rt::Text& value);
  void setBackColor(ControlRef field, std::uint32_t value);
  // Setting a button's value to true runs its Click handler to its end.
  void setValue(ControlRef button, bool value);

  // The number in a field's text; an error it raises names the field.
  double numberIn(ControlRef field);
  // Runs step(culprit), a calculation step that points culprit at the input it works on,
  // so that an error names the field holding that input.
  template <typename Step>
  auto blamingInputs(Step step) {
    auto result = step(&culprit_);
    culprit_ = angle::Input::None;
    return result;
  }

 private:
  template <typename Run>
  void guarded(Run run, std::size_t typedIn);
  void runChange(std::size_t row);
  Control& control(std::size_t row) const;
  ErrorReport reportFor(const rt::Error& error) const;

  std::vector<Control*> controls_;
  ErrorReporter& reporter_;
  // What the error being unwound is blamed on: a field's row, or else a calculation's input.
  std::size_t blamed_;
  angle::Input culprit_ = angle::Input::None;
};

}  // namespace form

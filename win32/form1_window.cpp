/*
 * Connects the native FormWindow to the toolkit-free form::Form1. The constructor wraps every
 * text-box row in a TextBox adapter and builds a control table indexed by row, with null for every
 * other kind. It then picks a reporter and builds Form1 on them. The window was given this object
 * as its event sink, so its control events come back through controlEvent and are forwarded to
 * Form1's dispatch.
 */
#include "form1_window.h"

namespace win32 {

// A text box of the window as the handlers see it.
class Form1Window::TextBox : public form::Control {
 public:
  TextBox(FormWindow& window, std::size_t row) : window_(window), row_(row) {}
  rt::Text text() const override { return window_.text(row_); }
  void setText(const rt::Text& value) override { window_.setText(row_, value); }
  void setBackColor(std::uint32_t value) override { window_.setBackColor(row_, value); }
  void mark(const rt::Text& message) override { window_.markUnreadable(row_, message); }
  void unmark() override { window_.unmark(row_); }

 private:
  FormWindow& window_;
  std::size_t row_;
};

class Form1Window::MessageBoxReporter : public form::ErrorReporter {
 public:
  explicit MessageBoxReporter(FormWindow& window) : window_(window) {}
  void report(const form::ErrorReport& error) override {
    window_.showMessage(form::errorMessage(error));
  }

 private:
  FormWindow& window_;
};

Form1Window::Form1Window(HINSTANCE instance, form::ErrorReporter* reporter, unsigned dpi)
    : window_(instance, this, dpi), controls_(form::kForm1Controls.size(), nullptr) {
  for (std::size_t row = 0; row < form::kForm1Controls.size(); ++row) {
    if (form::kForm1Controls[row].kind != form::ControlKind::TextBox) continue;
    boxes_.push_back(std::make_unique<TextBox>(window_, row));
    // boxes_ owns each adapter, and controls_ only points at it.
    controls_[row] = boxes_.back().get();
  }
  // With no reporter given, errors are shown in message boxes. The tests pass a recording reporter
  // instead.
  if (!reporter) {
    ownReporter_ = std::make_unique<MessageBoxReporter>(window_);
    reporter = ownReporter_.get();
  }
  form_ = std::make_unique<form::Form1>(controls_, *reporter);
}

// Defined here, where TextBox and MessageBoxReporter are complete types, so the unique_ptr members
// can destroy them.
Form1Window::~Form1Window() = default;

void Form1Window::controlEvent(std::size_t row, form::Event event, std::int16_t& keyAscii) {
  if (!form_) return;
  // keyAscii is passed by reference down to dispatchKeyPress, so any value set there reaches the
  // caller of controlEvent.
  if (event == form::Event::KeyPress)
    form_->dispatchKeyPress(row, keyAscii);
  else
    form_->dispatch(row, event);
}

}  // namespace win32

#pragma once
// Form1 on the native window: the toolkit-free Form1 of form/ with a form::Control over
// each text box of a FormWindow, the window's events sent into its dispatch, and its
// errors shown in message boxes. All behaviour is form/'s; this is the glue.
#include <windows.h>

#include <memory>
#include <vector>

#include "form/error_report.h"
#include "form/form1.h"
#include "form_window.h"

namespace win32 {

class Form1Window : public EventSink {
 public:
  // Builds the window hidden, at dpi or, when 0, its monitor's. Errors go to reporter,
  // or to message boxes owned by the window when it is null; reporter must outlive this.
  // Throws std::runtime_error when the window cannot be made.
  explicit Form1Window(HINSTANCE instance, form::ErrorReporter* reporter = nullptr,
                       unsigned dpi = 0);
  ~Form1Window() override;
  Form1Window(const Form1Window&) = delete;
  Form1Window& operator=(const Form1Window&) = delete;

  FormWindow& window() { return window_; }

  void controlEvent(std::size_t row, form::Event event, std::int16_t& keyAscii) override;

 private:
  class TextBox;
  class MessageBoxReporter;

  FormWindow window_;
  std::vector<std::unique_ptr<TextBox>> boxes_;
  std::vector<form::Control*> controls_;
  std::unique_ptr<form::ErrorReporter> ownReporter_;
  std::unique_ptr<form::Form1> form_;
};

}  // namespace win32

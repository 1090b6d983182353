// The behaviour table of tests/form run against the native window under real window
// messages, through the message loop the program runs: the Windows shell must give what
// the toolkit-free Form1 gives.
#include <windows.h>

#include <memory>
#include <string>

#include "form1_window.h"
#include "support/form_cases.h"
#include "support/recording_reporter.h"
#include "window_messages.h"

namespace {

// The first call measures the converted length and the second fills the string. Empty input yields
// an empty string.
std::wstring utf16(const std::string& text) {
  std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(
                       CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0)),
                   L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                      static_cast<int>(out.size()));
  return out;
}

// On Windows wchar_t is 16 bits, so the char16_t data can be read as wide characters without
// conversion.
std::string utf8(std::u16string_view text) {
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  std::string out(static_cast<std::size_t>(
                      WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr)),
                  '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, size, out.data(), static_cast<int>(out.size()), nullptr,
                      nullptr);
  return out;
}

// Each test instance gets an index into formCases() and acts as the FormDriver that runFormCase
// uses to play that case.
class Win32Shell : public ::testing::TestWithParam<std::size_t>, public FormDriver {
 protected:
  void SetUp() override {
    // Passing the recorder as reporter makes Form1Window use it instead of message boxes, so
    // errors stay readable by takeReports.
    form1 = std::make_unique<win32::Form1Window>(GetModuleHandleW(nullptr), &recorder);
    window().show(SW_SHOWNORMAL);
    SetForegroundWindow(window().handle());
    pump();
  }
  void TearDown() override {
    // The window is destroyed, then its remaining messages are handled before the next case opens
    // a new one. pump sees form1 as null here and skips the dialog handling.
    form1.reset();
    pump();
  }

  win32::FormWindow& window() { return form1->window(); }
  HWND control(const char* name) { return window().control(form::rowOf(name)); }

  void pump() { window_messages::pump(form1 ? window().handle() : nullptr); }
  void key(WORD virtualKey) { window_messages::key(window().handle(), virtualKey); }
  void click(const char* name) override { window_messages::click(window().handle(), control(name)); }
  void pressTab() override { key(VK_TAB); }
  void pressEnter() override { key(VK_RETURN); }
  // A start of 0 and an end of -1 select all the text of the focused edit.
  void selectAll() override { SendMessageW(GetFocus(), EM_SETSEL, 0, -1); }
  void type(const std::string& keys) override {
    // A click leaves the cursor where it fell; keys go to the end of the text, unless a
    // selection is to be replaced.
    DWORD start = 0, end = 0;
    // Equal start and end means there is no selection, so End moves the caret to the text's end. A
    // selection is left in place for the typed keys to replace.
    SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    if (start == end) key(VK_END);
    const std::wstring wide = utf16(keys);
    window_messages::type(window().handle(),
                          {reinterpret_cast<const char16_t*>(wide.data()), wide.size()});
  }
  void pressBackspace() override { key(VK_BACK); }

  std::string text(const char* name) override { return utf8(window().text(form::rowOf(name))); }
  std::uint32_t backColor(const char* name) override {
    return window().backColor(form::rowOf(name));
  }
  bool marked(const char* name) override { return window().marked(form::rowOf(name)); }
  // Maps the focused window back to its row name by scanning every row. It returns an empty string
  // when nothing in the form has the focus.
  std::string focus() override {
    HWND focused = GetFocus();
    for (std::size_t row = 0; row < form::kForm1Controls.size(); ++row)
      if (focused && window().control(row) == focused) return form::kForm1Controls[row].name;
    return "";
  }
  std::vector<form::ErrorReport> takeReports() override {
    // The recorder is emptied, so each call returns only the reports raised since the last call.
    return std::exchange(recorder.reports, {});
  }

  RecordingReporter recorder;
  std::unique_ptr<win32::Form1Window> form1;
};

TEST_P(Win32Shell, shows_what_the_case_expects) { runFormCase(*this, formCases()[GetParam()]); }

// Gives indices 0 to n-1, one test instance per case in the table.
std::vector<std::size_t> caseIndices() {
  std::vector<std::size_t> indices(formCases().size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  return indices;
}

// Case names become test names, which gtest needs to be unique and made of letters, digits and
// underscores.
std::string caseName(const ::testing::TestParamInfo<std::size_t>& c) {
  return formCases()[c.param].name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32Shell, ::testing::ValuesIn(caseIndices()), caseName);

}  // namespace

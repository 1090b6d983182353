#pragma once
// A fresh Form1 window for each test, shown, with the events it raises recorded, and
// helpers that drive it with real window messages through the message loop the program
// runs (the dialog keys included).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "form_window.h"

struct RecordedEvent {
  std::string control;
  form::Event event;
  std::int16_t keyAscii;
};

class RecordingSink : public win32::EventSink {
 public:
  void controlEvent(std::size_t row, form::Event event, std::int16_t& keyAscii) override {
    events.push_back({form::kForm1Controls[row].name, event,
                      event == form::Event::KeyPress ? keyAscii : std::int16_t{0}});
  }
  std::vector<RecordedEvent> events;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { open(0); }

  // Replaces the window with one laid out at dpi (0: the monitor's), shown and active.
  void open(unsigned dpi) {
    form.reset();
    form = std::make_unique<win32::FormWindow>(GetModuleHandleW(nullptr), &sink, dpi);
    form->show(SW_SHOWNORMAL);
    SetForegroundWindow(form->handle());
    pump();
    sink.events.clear();
  }

  static std::size_t row(const char* name) { return form::rowOf(name); }
  HWND control(const char* name) const { return form->control(row(name)); }

  // Runs the message loop until nothing is waiting, as the program's loop does.
  void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (IsDialogMessageW(form->handle(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  // A key pressed and released on the control that has the focus.
  void key(WORD virtualKey) {
    HWND focus = GetFocus();
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    PostMessageW(focus, WM_KEYDOWN, virtualKey, 1 | (static_cast<LPARAM>(scan) << 16));
    pump();
    PostMessageW(GetFocus(), WM_KEYUP, virtualKey,
                 1 | (static_cast<LPARAM>(scan) << 16) | (1LL << 30) | (1LL << 31));
    pump();
  }
  // Characters typed into the control that has the focus.
  void type(std::u16string_view text) {
    for (char16_t c : text) {
      PostMessageW(GetFocus(), WM_CHAR, c, 1);
      pump();
    }
  }
  // A left click at the middle of a control.
  void click(const char* name) {
    HWND target = control(name);
    RECT client;
    GetClientRect(target, &client);
    const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    pump();
    PostMessageW(target, WM_LBUTTONUP, 0, at);
    pump();
  }

  std::u16string text(const char* name) const { return form->text(row(name)); }

  RecordingSink sink;
  std::unique_ptr<win32::FormWindow> form;
};

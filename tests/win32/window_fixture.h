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
#include "window_messages.h"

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
  void pump() { window_messages::pump(form ? form->handle() : nullptr); }
  // A key pressed and released on the control that has the focus.
  void key(WORD virtualKey) { window_messages::key(form->handle(), virtualKey); }
  // Characters typed into the control that has the focus.
  void type(std::u16string_view text) { window_messages::type(form->handle(), text); }
  // A left click at the middle of a control.
  void click(const char* name) { window_messages::click(form->handle(), control(name)); }

  std::u16string text(const char* name) const { return form->text(row(name)); }

  RecordingSink sink;
  std::unique_ptr<win32::FormWindow> form;
};

#pragma once
// Form1 over in-memory controls, driven as a platform drives a window: a click moves the
// focus first (LostFocus, then GotFocus) and then clicks; a key runs KeyPress before it
// reaches the field, and an edit runs Change. No display and no toolkit.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/form1.h"
#include "support/form_cases.h"
#include "support/recording_reporter.h"

// A text box: its text, back colour and mark, as plain values.
class MemoryControl : public form::Control {
 public:
  explicit MemoryControl(const form::ControlDescription& row)
      : text_(row.caption ? row.caption : u""), backColor_(row.backColor) {}

  rt::Text text() const override { return text_; }
  void setText(const rt::Text& value) override { text_ = value; }
  void setBackColor(std::uint32_t value) override { backColor_ = value; }
  void mark(const rt::Text& message) override { mark_ = message; }
  void unmark() override { mark_.clear(); }

  // The user's own edit, as the field takes a key.
  void edit(const rt::Text& value) { text_ = value; }
  std::uint32_t backColor() const { return backColor_; }
  const rt::Text& markMessage() const { return mark_; }

 private:
  rt::Text text_;
  std::uint32_t backColor_;
  rt::Text mark_;
};

class MemoryForm : public FormDriver {
 public:
  MemoryForm();

  void click(const char* control) override;
  void pressTab() override;
  void pressEnter() override;
  void selectAll() override { selected_ = true; }
  void type(const std::string& keys) override;
  void pressBackspace() override;

  std::string text(const char* field) override;
  std::uint32_t backColor(const char* field) override;
  bool marked(const char* field) override;
  std::string focus() override;
  std::vector<form::ErrorReport> takeReports() override;

  MemoryControl& field(const char* name);
  form::Form1& form() { return *form_; }

 private:
  void moveFocus(std::size_t to);
  // Runs KeyPress and, for a field, the edit and its Change.
  void key(std::int16_t KeyAscii, const rt::Text& edited);

  RecordingReporter recorder_;
  std::vector<std::unique_ptr<MemoryControl>> fields_;  // by row; null for other controls
  std::unique_ptr<form::Form1> form_;
  std::size_t focus_;
  bool selected_ = false;
};

#pragma once
// Form1's behaviour as a table of cases, each a user's steps and what the window shows
// after them, run against any shell through a FormDriver: the toolkit-free Form1 over
// in-memory controls (tests/form) and the Qt window with real events (tests/app).
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "form/error_report.h"
#include "form/form_description.h"
#include "runtime/error.h"
#include "runtime/text.h"

// What a user does, and what a shell shows, with texts in UTF-8.
class FormDriver {
 public:
  virtual ~FormDriver() = default;
  // A left click in the middle of a control.
  virtual void click(const char* control) = 0;
  virtual void pressTab() = 0;
  virtual void pressEnter() = 0;
  // Selects the whole text of the focused field, so the next key replaces it.
  virtual void selectAll() = 0;
  // Character keys typed into the focused control, at the end of its text.
  virtual void type(const std::string& keys) = 0;
  virtual void pressBackspace() = 0;

  virtual std::string text(const char* field) = 0;
  virtual std::uint32_t backColor(const char* field) = 0;
  // True while the field shows that its text does not read.
  virtual bool marked(const char* field) = 0;
  virtual std::string focus() = 0;
  // The errors reported since the last take.
  virtual std::vector<form::ErrorReport> takeReports() = 0;
};

struct Step {
  enum Kind { Click, Tab, Enter, SelectAll, Type, Backspace } kind;
  const char* argument = nullptr;  // the control clicked, or the keys typed
};

inline Step click(const char* control) { return {Step::Click, control}; }
inline Step type(const char* keys) { return {Step::Type, keys}; }
inline const Step kTab{Step::Tab}, kEnter{Step::Enter}, kSelectAll{Step::SelectAll},
    kBackspace{Step::Backspace};

struct Shown {
  const char* field;
  const char* text;
};
struct Coloured {
  const char* field;
  std::uint32_t color;
};
struct Reported {
  rt::ErrorKind kind;
  const char* field;  // "" when the error names no field
};

struct FormCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Shown> texts;  // fields whose texts are checked after the steps
  std::vector<Reported> errors = {};
  std::vector<Coloured> colors = {};
  std::vector<const char*> marked = {};  // the only marked fields, if any
  const char* focus = nullptr;           // the control holding the focus, when checked
};

// Texts a user types that the table reuses: the angle fields entered by mouse and filled.
inline std::vector<Step> angles(const char* dipDirection, const char* dip, const char* section) {
  return {click("Text4"), type(dipDirection), click("Text5"), type(dip), click("Text6"), type(section)};
}
inline std::vector<Step> operator+(std::vector<Step> a, std::initializer_list<Step> b) {
  a.insert(a.end(), b);
  return a;
}

inline const std::vector<FormCase>& formCases() {
  using rt::ErrorKind;
  using namespace form;
  static const std::vector<FormCase> cases = {
      {"ok_right_after_start_computes_from_the_initial_texts", {click("Command1")},
       {{"Text7", "0"}, {"Text8", "0°0'0\""}, {"Text3", "1"}, {"Text4", "0d00'00\""}}},
      {"enter_in_an_angle_field_computes_and_keeps_its_text", angles("120", "45", "60") + std::initializer_list<Step>{kEnter},
       {{"Text7", "26.565051177078"}, {"Text8", "26°33'54\""}, {"Text6", "60"}, {"Text3", "1"}},
       {}, {}, {}, "Text6"},
      {"entering_an_angle_field_by_mouse_or_tab_empties_it", {click("Text5"), kTab},
       {{"Text4", "0d00'00\""}, {"Text5", ""}, {"Text6", ""}}, {}, {}, {}, "Text6"},
      {"a_click_in_the_focused_angle_field_empties_what_was_typed",
       {click("Text4"), type("30"), click("Text4")}, {{"Text4", ""}}},
      {"tab_from_ok_enters_the_dip_direction_first", {kTab}, {{"Text4", ""}, {"Text5", "0d00'00\""}},
       {}, {}, {}, "Text4"},
      {"other_keys_in_an_angle_field_start_nothing", {click("Text5"), type("30"), kBackspace},
       {{"Text5", "3"}, {"Text7", "0.000000"}, {"Text8", "0d00'00\""}}},
      {"the_two_scales_give_the_ratio_and_enter_computes_with_it",
       angles("90", "30", "90") + std::initializer_list<Step>{click("Text1"), type("1000"), kEnter,
                                                              click("Text2"), type("3000"), kEnter},
       {{"Text3", "3"}, {"Text7", "60"}, {"Text8", "60°0'0\""}, {"Text1", "1000"}},
       {}, {{"Text1", kWindowBackgroundColor}, {"Text2", kWindowBackgroundColor}}},
      {"enter_in_a_scale_field_does_nothing_while_the_other_is_empty",
       {click("Text1"), type("1000"), kEnter, click("Text2")},
       {{"Text3", "1"}, {"Text7", "0.000000"}, {"Text2", ""}},
       {}, {{"Text1", kWindowBackgroundColor}, {"Text2", kWindowBackgroundColor}}},
      {"ok_after_a_scale_field_writes_the_ratio_before_calculating",
       angles("90", "30", "90") + std::initializer_list<Step>{click("Text1"), type("1000"),
                                                              click("Text2"), type("5000"), click("Command1")},
       {{"Text3", "5"}, {"Text7", "70.893394649131"}}},
      {"entering_the_ratio_discards_the_scales",
       {click("Text1"), type("1000"), click("Text2"), type("5000"), click("Text3")},
       {{"Text1", ""}, {"Text2", ""}, {"Text3", ""}},
       {}, {{"Text1", kButtonFaceColor}, {"Text2", kButtonFaceColor}}, {}, "Text3"},
      {"leaving_the_ratio_empty_sets_it_to_one", {click("Text3"), kTab},
       {{"Text3", "1"}}, {}, {}, {}, "Text1"},
      {"enter_in_the_emptied_ratio_computes_with_one", {click("Text3"), kEnter},
       {{"Text3", "1"}, {"Text7", "0"}}},
      {"a_ratio_that_is_no_number_is_reported_and_changes_nothing",
       {click("Text3"), type("abc"), click("Command1")},
       {{"Text3", "abc"}, {"Text7", "0.000000"}, {"Text8", "0d00'00\""}},
       {{ErrorKind::TypeMismatch, "Text3"}}},
      {"an_angle_that_does_not_read_is_reported_naming_its_field",
       angles("90", "30dd", "90") + std::initializer_list<Step>{kEnter},
       {{"Text5", "30dd"}, {"Text7", "0.000000"}}, {{ErrorKind::TypeMismatch, "Text5"}}},
      {"a_vertical_stratum_along_its_strike_is_reported_naming_no_field",
       angles("0", "90", "90") + std::initializer_list<Step>{kEnter},
       {{"Text7", "0.000000"}}, {{ErrorKind::Undefined, ""}}},
      {"a_zero_vertical_scale_is_reported_and_nothing_is_written",
       {click("Text1"), type("0"), click("Text2"), type("5000"), kEnter},
       {{"Text3", "1"}, {"Text7", "0.000000"}}, {{ErrorKind::ZeroScale, "Text1"}}},
      {"a_typed_result_that_does_not_read_yet_is_marked_not_reported",
       {click("Text7"), kSelectAll, type("-")},
       {{"Text7", "-"}, {"Text8", ""}}, {}, {}, {"Text7"}, "Text7"},
      {"the_mark_goes_once_the_typed_result_reads",
       {click("Text7"), kSelectAll, type("-5.5")},
       {{"Text7", "-5.5"}, {"Text8", "-5°30'0\""}}, {}, {}, {}},
      {"a_calculation_clears_the_mark_it_overwrites",
       {click("Text7"), kSelectAll, type("x"), click("Command1")},
       {{"Text7", "0"}, {"Text8", "0°0'0\""}}, {}, {}, {}},
  };
  return cases;
}

// Runs one case's steps through driver and checks what it shows after them.
inline void runFormCase(FormDriver& driver, const FormCase& c) {
  SCOPED_TRACE(c.name);
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::Click: driver.click(step.argument); break;
      case Step::Tab: driver.pressTab(); break;
      case Step::Enter: driver.pressEnter(); break;
      case Step::SelectAll: driver.selectAll(); break;
      case Step::Type: driver.type(step.argument); break;
      case Step::Backspace: driver.pressBackspace(); break;
    }
  }
  for (const Shown& s : c.texts) EXPECT_EQ(driver.text(s.field), s.text) << s.field;
  for (const Coloured& s : c.colors) EXPECT_EQ(driver.backColor(s.field), s.color) << s.field;
  const auto reports = driver.takeReports();
  ASSERT_EQ(reports.size(), c.errors.size());
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_STREQ(rt::errorKindName(reports[i].kind), rt::errorKindName(c.errors[i].kind));
    EXPECT_EQ(reports[i].field, c.errors[i].field);
  }
  for (const auto& row : form::kForm1Controls) {
    if (row.kind != form::ControlKind::TextBox) continue;
    bool expected = false;
    for (const char* name : c.marked) expected = expected || std::string(name) == row.name;
    EXPECT_EQ(driver.marked(row.name), expected) << row.name;
  }
  if (c.focus) {
    EXPECT_EQ(driver.focus(), c.focus);
  }
}

// Form1 without a toolkit: the behaviour table run over in-memory controls, and the event
// table's rows checked against the controls they name.
#include <gtest/gtest.h>

#include <cfenv>
#include <set>
#include <string>

#include "memory_form.h"

namespace {

// The test parameter is an index into formCases.
class Form1Behaviour : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Form1Behaviour, shows_what_the_case_expects) {
  MemoryForm window;
  runFormCase(window, formCases()[GetParam()]);
}

// One index per case, from 0 to size - 1.
std::vector<std::size_t> caseIndices() {
  std::vector<std::size_t> indices(formCases().size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  return indices;
}

// Each test is named after its case, so case names must be unique and usable as gtest names.
INSTANTIATE_TEST_SUITE_P(Cases, Form1Behaviour, ::testing::ValuesIn(caseIndices()),
                         [](const ::testing::TestParamInfo<std::size_t>& c) {
                           return std::string(formCases()[c.param].name);
                         });

const char* eventName(form::Event event) {
  switch (event) {
    case form::Event::GotFocus: return "GotFocus";
    case form::Event::LostFocus: return "LostFocus";
    case form::Event::Click: return "Click";
    case form::Event::KeyPress: return "KeyPress";
    case form::Event::Change: return "Change";
  }
  // Reached only for a value outside the five enumerators the switch handles.
  return "?";
}

TEST(Form1Events, join_each_handler_to_the_control_and_event_it_is_named_after) {
  std::set<std::string> names;
  for (const form::EventRow& row : form::form1Events()) {
    SCOPED_TRACE(row.name);
    // at throws for a control index outside the table, which fails the test.
    const form::ControlDescription& control = form::kForm1Controls.at(row.control);
    EXPECT_TRUE(form::takesEvents(control));
    EXPECT_EQ(row.name, std::string(control.name) + "_" + eventName(row.event));
    // A KeyPress row carries a keyPress handler and no plain handler; every other row carries the
    // reverse.
    EXPECT_TRUE(row.event == form::Event::KeyPress ? row.keyPress && !row.handler
                                                   : row.handler && !row.keyPress);
    // insert returns false for a name already seen, which catches a duplicate row.
    EXPECT_TRUE(names.insert(row.name).second) << "a second row";
  }
  // The window's handlers, each with its row.
  const std::set<std::string> handlers = {
      "Command1_Click",  "Text1_GotFocus", "Text1_KeyPress", "Text1_LostFocus",
      "Text2_GotFocus",  "Text2_KeyPress", "Text2_LostFocus", "Text3_GotFocus",
      "Text3_KeyPress",  "Text3_LostFocus", "Text4_Click",    "Text4_GotFocus",
      "Text4_KeyPress",  "Text5_Click",    "Text5_GotFocus",  "Text5_KeyPress",
      "Text6_Click",     "Text6_GotFocus", "Text6_KeyPress",  "Text7_Change"};
  // Comparing whole sets fails on a missing row as well as on an extra one.
  EXPECT_EQ(names, handlers);
}

TEST(Form1Dispatch, marks_a_typed_result_with_the_message_naming_its_caption) {
  MemoryForm window;
  window.click("Text7");
  window.selectAll();
  window.type("1e");
  const form::ErrorReport report{rt::ErrorKind::TypeMismatch, "Text7", u"视倾角", u"1e"};
  // A bad text typed into Text7 marks that field with the full message and files no report.
  EXPECT_EQ(window.field("Text7").markMessage(), form::errorMessage(report));
  EXPECT_TRUE(window.takeReports().empty());
}

TEST(Form1Dispatch, leaves_no_float_flag_set_after_a_failing_handler) {
  MemoryForm window;
  window.click("Text1");
  window.type("0");
  window.click("Text2");
  window.type("0");
  window.pressEnter();
  ASSERT_EQ(window.takeReports().size(), 1u);
  // One failing handler leaves one report. Afterwards none of the invalid, divide-by-zero or
  // overflow flags may still be raised.
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

}  // namespace

// The behaviour table of tests/form run against the Qt window, with real mouse and key
// events on the offscreen platform: the shell must give what the toolkit-free Form1 gives.
#include "form_fixture.h"
#include "support/form_cases.h"

namespace {

class QtShell : public FormTest,
                public FormDriver,
                public ::testing::WithParamInterface<std::size_t> {
 protected:
  void click(const char* name) override { clickIn(name); }
  void pressTab() override { FormTest::pressTab(); }
  void pressEnter() override { QTest::keyClick(focused(), Qt::Key_Return); }
  void selectAll() override { QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier); }
  void type(const std::string& keys) override {
    // A click leaves the cursor where it fell; keys go to the end of the text, unless
    // a selection is to be replaced.
    auto* box = qobject_cast<QLineEdit*>(focused());
    if (box && !box->hasSelectedText()) QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(focused(), QString::fromStdString(keys));
  }
  void pressBackspace() override { QTest::keyClick(focused(), Qt::Key_Backspace); }

  std::string text(const char* name) override { return textOf(name).toStdString(); }
  std::uint32_t backColor(const char* name) override { return backColorOf(name); }
  bool marked(const char* name) override { return !field(name)->toolTip().isEmpty(); }
  std::string focus() override { return focused() ? focused()->objectName().toStdString() : ""; }
  std::vector<form::ErrorReport> takeReports() override { return FormTest::takeReports(); }
};

TEST_P(QtShell, shows_what_the_case_expects) { runFormCase(*this, formCases()[GetParam()]); }

std::vector<std::size_t> caseIndices() {
  std::vector<std::size_t> indices(formCases().size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  return indices;
}

INSTANTIATE_TEST_SUITE_P(Cases, QtShell, ::testing::ValuesIn(caseIndices()),
                         [](const ::testing::TestParamInfo<std::size_t>& c) {
                           return std::string(formCases()[c.param].name);
                         });

}  // namespace

#pragma once
// A fresh Form1 for each test, shown and active on the offscreen platform, with its
// errors recorded instead of shown, and helpers that drive it with real events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "colors.h"
#include "form1.h"
#include "form_description.h"

// Failures print texts as they read.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The window's text boxes, by name, as its description lists them.
inline std::vector<const char*> textBoxNames() {
  std::vector<const char*> names;
  for (const auto& row : app::kForm1Controls)
    if (row.kind == app::ControlKind::TextBox) names.push_back(row.name);
  return names;
}

class RecordingReporter : public app::ErrorReporter {
 public:
  void report(const app::ErrorReport& error) override { reports.push_back(error); }
  std::vector<app::ErrorReport> reports;
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<app::Form1>(&recorder);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override { form.reset(); }

  QWidget* control(const char* name) const {
    auto* widget = form->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* field(const char* name) const { return qobject_cast<QLineEdit*>(control(name)); }
  QPushButton* ok() const { return qobject_cast<QPushButton*>(control("Command1")); }
  QString textOf(const char* name) const { return field(name)->text(); }
  // Every text box's text by its name, to show that an event left them alone.
  std::map<QString, QString> fieldTexts() const {
    std::map<QString, QString> texts;
    for (const char* name : textBoxNames()) texts[QString::fromLatin1(name)] = textOf(name);
    return texts;
  }
  QWidget* focused() const { return QApplication::focusWidget(); }

  void clickIn(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
  void clickOk() { QTest::mouseClick(ok(), Qt::LeftButton); }
  // Enters the field by mouse (which empties an angle or scale field) and types text.
  void typeInto(const char* name, const QString& text) {
    clickIn(name);
    QTest::keyClicks(field(name), text);
  }
  void pressEnter(const char* name) { QTest::keyClick(control(name), Qt::Key_Return); }
  void pressTab() { QTest::keyClick(focused(), Qt::Key_Tab); }
  // The field's BackColor as its 32-bit value.
  std::uint32_t backColorOf(const char* name) const {
    return field(name)->property(app::kBackColorProperty).value<std::uint32_t>();
  }

  RecordingReporter recorder;
  std::unique_ptr<app::Form1> form;
};

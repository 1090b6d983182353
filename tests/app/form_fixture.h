#pragma once
// A fresh Form1 for each test, shown and active on the offscreen platform, with its
// errors recorded instead of shown, and helpers that drive it with real events. A test
// fails on any error report it did not take.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "colors.h"
#include "form1.h"
#include "form/form_description.h"
#include "runtime/error.h"
#include "support/recording_reporter.h"

// Failures print texts as they read.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

// The window's text boxes, by name, as its description lists them.
inline std::vector<const char*> textBoxNames() {
  std::vector<const char*> names;
  for (const auto& row : form::kForm1Controls)
    if (row.kind == form::ControlKind::TextBox) names.push_back(row.name);
  return names;
}

inline std::string describe(const form::ErrorReport& report) {
  return std::string(rt::errorKindName(report.kind)) + " naming \"" + report.field +
         "\" with \"" + rt::toUtf8(report.text.substr(0, 40)) + "\"";
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { freshWindow(); }
  void TearDown() override {
    form.reset();
    for (const auto& report : recorder.reports)
      ADD_FAILURE() << "an error no check took: " << describe(report);
  }

  // Replaces the window with a new one, shown and active.
  void freshWindow() {
    form = std::make_unique<app::Form1>(&recorder);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // The errors reported since the last take; the test takes them to check them.
  std::vector<form::ErrorReport> takeReports() { return std::exchange(recorder.reports, {}); }

  // Takes the reports: one error of kind, naming field and caption where they are given.
  void expectOneError(rt::ErrorKind kind, const char* fieldName = nullptr,
                      const char* caption = nullptr) {
    const auto reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    const form::ErrorReport& report = reports.front();
    EXPECT_STREQ(rt::errorKindName(report.kind), rt::errorKindName(kind));
    if (fieldName) {
      EXPECT_EQ(report.field, fieldName);
    }
    if (caption) {
      EXPECT_EQ(rt::toUtf8(report.caption), caption);
    }
  }

  QWidget* control(const char* name) const {
    auto* widget = form->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* field(const char* name) const { return qobject_cast<QLineEdit*>(control(name)); }
  QPushButton* ok() const { return qobject_cast<QPushButton*>(control("Command1")); }
  QString textOf(const char* name) const { return field(name)->text(); }
  QWidget* focused() const { return QApplication::focusWidget(); }
  // Every text box's text by its name, to show that an event left them alone.
  std::map<QString, QString> fieldTexts() const {
    std::map<QString, QString> texts;
    for (const char* name : textBoxNames()) texts[QString::fromLatin1(name)] = textOf(name);
    return texts;
  }
  // The caption of the label that names a field, as the user reads it.
  QString captionOf(const char* name) const {
    for (const QLabel* label : form->findChildren<QLabel*>())
      if (label->buddy() == control(name)) return label->text();
    return {};
  }

  void clickIn(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
  void clickOk() { QTest::mouseClick(ok(), Qt::LeftButton); }
  // Enters the field by mouse (which empties an angle or scale field) and types text.
  void typeInto(const char* name, const QString& text) {
    clickIn(name);
    QTest::keyClicks(field(name), text);
  }
  // Types the three angles, each into its field entered by mouse.
  void fillAngles(const QString& dipDirection, const QString& dip, const QString& section) {
    typeInto("Text4", dipDirection);
    typeInto("Text5", dip);
    typeInto("Text6", section);
  }
  // Enters the field by mouse, selects all its text and pastes text over it: for texts
  // too long to type key by key.
  void paste(const char* name, const QString& text) {
    clickIn(name);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field(name), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field(name), Qt::Key_V, Qt::ControlModifier);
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

#pragma once
// Form1 in Qt: the window built from the description table, one LineEditControl per text
// box for the handlers to work through, and Qt's focus, mouse, key and edit events turned
// into (control, event) for form::Form1's dispatch.
#include <QLineEdit>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "form/control.h"
#include "form/error_report.h"
#include "form/form1.h"

namespace app {

// A text box as the handlers see it. Emptying is an edit the user can undo.
class LineEditControl : public form::Control {
 public:
  explicit LineEditControl(QLineEdit* box) : box_(box) {}

  rt::Text text() const override;
  void setText(const rt::Text& value) override;
  void setBackColor(std::uint32_t value) override;
  void mark(const rt::Text& message) override;
  void unmark() override;

  QLineEdit* box() const { return box_; }
  // True while setText edits the box: that edit is not the user's.
  bool writing() const { return writing_; }

 private:
  QLineEdit* box_;
  bool writing_ = false;
  bool marked_ = false;
  QString plainDescription_;  // the accessible description without the mark's problem
};

class Form1 : public QWidget {
  Q_OBJECT

 public:
  // Errors go to reporter, or to message boxes when it is null. The reporter must
  // outlive the window.
  explicit Form1(form::ErrorReporter* reporter = nullptr, QWidget* parent = nullptr);
  ~Form1() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The row of a built control in the description; -1 for none.
  int rowOf(const QObject* control) const;
  bool dispatchFocus(int row, QEvent* event);
  bool dispatchMouse(int row, QObject* watched, QEvent* event);
  bool dispatchKey(int row, QObject* watched, QEvent* event);

  std::unique_ptr<form::ErrorReporter> ownReporter_;
  std::vector<QWidget*> built_;  // by row
  std::vector<std::unique_ptr<LineEditControl>> fields_;
  std::unique_ptr<form::Form1> form_;
  QObject* pressedIn_ = nullptr;  // the field a left mouse press started in
};

}  // namespace app

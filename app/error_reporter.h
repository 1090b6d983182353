#pragma once
// The window's error reporter: each error in a modal message box owned by the window,
// worded by form::errorMessage.
#include <QList>
#include <QPointer>
#include <QWidget>

#include "form/error_report.h"

namespace app {

// Shows each error in a modal message box titled like owner and owned by it. The box
// opens once the current event is done, so that no focus change or click is cut in half.
class MessageBoxReporter : public form::ErrorReporter {
 public:
  explicit MessageBoxReporter(QWidget* owner) : owner_(owner) {}
  void report(const form::ErrorReport& error) override;

 private:
  void showPending();

  QPointer<QWidget> owner_;
  QList<form::ErrorReport> pending_;
  bool showing_ = false;
};

}  // namespace app

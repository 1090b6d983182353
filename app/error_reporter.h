#pragma once
// How a runtime error reaches the user: the event dispatch hands each error to an
// ErrorReporter. The program's reporter shows a modal message box owned by the window;
// tests put a recorder in its place.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "runtime/error.h"

namespace app {

struct ErrorReport {
  rt::ErrorKind kind;
  QString field;    // objectName of the field whose text caused it ("Text5"); empty if unknown
  QString caption;  // that field's caption ("岩层倾角"); empty if unknown
  QString text;     // the field's text when the error arose
};

class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void report(const ErrorReport& error) = 0;
};

// The message shown for an error, in Chinese: what went wrong and, where known, which
// field and what it holds.
QString errorMessage(const ErrorReport& error);

// Shows each error in a modal message box titled like owner and owned by it. The box
// opens once the current event is done, so that no focus change or click is cut in half.
class MessageBoxReporter : public ErrorReporter {
 public:
  explicit MessageBoxReporter(QWidget* owner) : owner_(owner) {}
  void report(const ErrorReport& error) override;

 private:
  void showPending();

  QPointer<QWidget> owner_;
  QList<ErrorReport> pending_;
  bool showing_ = false;
};

}  // namespace app

/*
 * Queues each reported error and, once the current event is done, shows the queue one modal
 * warning box at a time; showing_ keeps a single timer and loop in charge until the queue empties.
 */
#include "error_reporter.h"

#include <QMessageBox>
#include <QTimer>

namespace app {

void MessageBoxReporter::report(const form::ErrorReport& error) {
  pending_.append(error);
  if (!showing_) {
    showing_ = true;
    QTimer::singleShot(0, owner_, [this] { showPending(); });
  }
}

void MessageBoxReporter::showPending() {
  // An error reported while a box is open joins pending_ and is shown by this same loop. The loop
  // stops once owner_ is gone.
  while (!pending_.isEmpty() && owner_) {
    const form::ErrorReport error = pending_.takeFirst();
    QMessageBox box(QMessageBox::Warning, owner_->windowTitle(),
                    QString::fromStdU16String(form::errorMessage(error)), QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);  // a pasted "<b>" is the user's text, not markup
    box.exec();
  }
  showing_ = false;
}

}  // namespace app

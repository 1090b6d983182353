#include "error_reporter.h"

#include <QMessageBox>
#include <QTimer>

namespace app {
namespace {

QString whatWentWrong(rt::ErrorKind kind) {
  switch (kind) {
    case rt::ErrorKind::TypeMismatch:
      return QStringLiteral("类型不匹配：输入的内容不是有效的数字或角度。\n"
                            "角度请按示例 30d15'20\" 的格式输入，或直接输入以度为单位的数字。");
    case rt::ErrorKind::Overflow:
      return QStringLiteral("溢出：数值超出了可以计算的范围。");
    case rt::ErrorKind::DivisionByZero:
      return QStringLiteral("除数为零：比例尺的分母不能为 0。");
    case rt::ErrorKind::InvalidOperation:
      return QStringLiteral("无效运算：结果无法确定（例如 0 除以 0）。");
    case rt::ErrorKind::InvalidArgument:
      return QStringLiteral("无效参数：角度中的符号次序不对，分（'）应在度（d）之后，"
                            "秒（\"）应在分之后。");
    case rt::ErrorKind::Undefined:
      return QStringLiteral("无法计算：直立岩层（倾角 90°）在沿其走向的剖面上没有视倾角，"
                            "岩层面就在剖面之内。");
  }
  return QStringLiteral("未知错误。");
}

// Long texts are cut so that the box stays on the screen.
QString shortened(const QString& text) {
  constexpr int kMost = 40;
  return text.size() <= kMost ? text : text.left(kMost) + QStringLiteral("…");
}

}  // namespace

QString errorMessage(const ErrorReport& error) {
  QString message = whatWentWrong(error.kind);
  if (!error.caption.isEmpty()) {
    message += QStringLiteral("\n\n出错的输入：%1“%2”").arg(error.caption, shortened(error.text));
  }
  return message;
}

void MessageBoxReporter::report(const ErrorReport& error) {
  pending_.append(error);
  if (!showing_) {
    showing_ = true;
    QTimer::singleShot(0, owner_, [this] { showPending(); });
  }
}

void MessageBoxReporter::showPending() {
  while (!pending_.isEmpty() && owner_) {
    const ErrorReport error = pending_.takeFirst();
    QMessageBox box(QMessageBox::Warning, owner_->windowTitle(), errorMessage(error),
                    QMessageBox::Ok, owner_);
    box.exec();
  }
  showing_ = false;
}

}  // namespace app

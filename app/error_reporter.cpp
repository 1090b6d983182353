#include "error_reporter.h"

#include <QMessageBox>
#include <QTextBoundaryFinder>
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
      return QStringLiteral("除数为零：计算中出现了除以 0。");
    case rt::ErrorKind::InvalidOperation:
      return QStringLiteral("无效运算：结果无法确定（例如 0 除以 0）。");
    case rt::ErrorKind::InvalidArgument:
      return QStringLiteral("无效参数：角度中的符号次序不对，分（'）应在度（d）之后，"
                            "秒（\"）应在分之后。");
    case rt::ErrorKind::Undefined:
      return QStringLiteral("无法计算：直立岩层（倾角 90°）在沿其走向的剖面上没有视倾角，"
                            "岩层面就在剖面之内。");
    case rt::ErrorKind::ZeroScale:
      return QStringLiteral("比例尺为零：比例尺 1:N 中的 N 不能为 0。");
    case rt::ErrorKind::Underflow:
      return QStringLiteral("数值过小：比例尺 1:N 中的 N 不是 0，但小于单精度能表示的最小数"
                            "（约 1.4E-45），计算时会成为 0。");
    case rt::ErrorKind::PropertyAccess:
      return QStringLiteral("无法读取或写入窗口中的控件。");
  }
  return QStringLiteral("未知错误。");
}

// A character the user cannot see, or that would move or break the message around it.
bool shownByName(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:        // C0, DEL and C1: line breaks, tabs, escapes
    case QChar::Other_Surrogate:      // half of a broken pair
    case QChar::Separator_Line:       // U+2028, U+2029 break the line too
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:  // direction marks and overrides, zero-width spaces, soft hyphen
      return true;
    case QChar::Separator_Space:  // all look like a space; U+3000 is the one an input method types
      return c != u' ' && c != 0x3000;
    default:
      return c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0;  // blank Hangul fillers
  }
}

// A hidden character by its code point, ⟨U+00A0⟩. The Control Pictures (␊) would be
// shorter, but the fonts a desktop has (DejaVu, the Song face) have no glyph for them.
QString nameOf(char32_t c) {
  return QStringLiteral("⟨U+%1⟩").arg(QString::number(static_cast<uint>(c), 16).toUpper(), 4,
                                      QLatin1Char('0'));
}

// One grapheme cluster as the message shows it.
QString shownCluster(QStringView cluster) {
  QString shown;
  for (qsizetype i = 0; i < cluster.size();) {
    char32_t c = cluster[i].unicode();
    qsizetype length = 1;
    if (QChar::isHighSurrogate(c) && i + 1 < cluster.size() && cluster[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(cluster[i], cluster[i + 1]);
      length = 2;
    }
    // A joiner inside an emoji sequence, or a tag after its flag, is part of a character
    // the user sees.
    const bool joins = i > 0 && ((c == 0x200D && i + length < cluster.size()) ||
                                 (c >= 0xE0020 && c <= 0xE007F));
    if (!joins && shownByName(c))
      shown += nameOf(c);
    else
      shown += cluster.mid(i, length);
    i += length;
  }
  return shown;
}

// The user's text as the message quotes it: whole characters only, at most 40 of them
// (and 200 UTF-16 units, for a pasted pile of combining marks) so that the box stays on
// the screen; hidden characters named; and isolated (FSI ... PDI), so that no right-to-
// left letter or override in it reorders the quotes and the words around it.
QString quoted(const QString& text) {
  constexpr int kMostCharacters = 40;
  constexpr qsizetype kMostUnits = 200;
  QString shown;
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  int count = 0;
  while (start < text.size()) {
    const qsizetype end = clusters.toNextBoundary();
    if (end < 0 || count == kMostCharacters || end > kMostUnits) break;
    shown += shownCluster(QStringView(text).mid(start, end - start));
    start = end;
    ++count;
  }
  const QString cut = start < text.size() ? QStringLiteral("…") : QString();
  return QStringLiteral("“\u2068%1\u2069%2”").arg(shown, cut);
}

}  // namespace

QString errorMessage(const ErrorReport& error) {
  QString message = whatWentWrong(error.kind);
  if (!error.caption.isEmpty()) {
    // The caption ends its own line, so that a long text wraps on the next one and never
    // breaks the field's name apart.
    message += QStringLiteral("\n\n出错的输入：%1\n%2").arg(error.caption, quoted(error.text));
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
    box.setTextFormat(Qt::PlainText);  // a pasted "<b>" is the user's text, not markup
    box.exec();
  }
  showing_ = false;
}

}  // namespace app

// How an error message quotes the user's text: at whole characters, isolated from the
// message's direction, hidden characters named, and the field's caption kept whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include "error_reporter.h"

namespace {

// What the quote holds: the shown text between the direction isolates, and the cut mark.
QString quote(const QString& shown, bool cut = false) {
  return QStringLiteral("“\u2068") + shown + QStringLiteral("\u2069") +
         (cut ? QStringLiteral("…”") : QStringLiteral("”"));
}

QString lastLine(const QString& message) { return message.section(u'\n', -1); }

form::ErrorReport reportOf(const QString& text) {
  return {rt::ErrorKind::TypeMismatch, "Text5", u"岩层倾角", text.toStdU16String()};
}

QString messageOf(const form::ErrorReport& report) {
  return QString::fromStdU16String(form::errorMessage(report));
}

TEST(ErrorMessage, puts_the_caption_on_its_own_line_and_the_quoted_text_below) {
  const QString message = messageOf(reportOf("30dd"));
  EXPECT_TRUE(message.startsWith(QString::fromUtf8("类型不匹配：")));
  EXPECT_TRUE(message.endsWith(QString::fromUtf8("\n\n出错的输入：岩层倾角\n") + quote("30dd")))
      << message.toStdString();
}

TEST(ErrorMessage, names_no_input_without_a_caption) {
  const QString message = messageOf({rt::ErrorKind::Undefined, "", u"", u""});
  EXPECT_FALSE(message.contains(QString::fromUtf8("出错的输入")));
  EXPECT_FALSE(message.contains(u'“'));
}

TEST(ErrorMessage, quotes_the_text_at_whole_characters_and_names_hidden_ones) {
  const QString a39(39, u'a');
  const QString family = QString::fromUtf8("👨\u200D👩\u200D👧");  // one character of 8 units
  const QString flag = QString::fromUtf8("🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F");
  const struct {
    const char* name;
    QString text;
    QString expected;  // the message's last line
  } cases[] = {
      {"plain text", "30dd", quote("30dd")},
      {"empty text", "", quote("")},
      {"forty characters, whole", QString(40, u'7'), quote(QString(40, u'7'))},
      {"forty-one characters, cut at forty", QString(41, u'7'), quote(QString(40, u'7'), true)},
      {"a surrogate pair at the cut stays whole", a39 + QString::fromUtf8("😀b"),
       quote(a39 + QString::fromUtf8("😀"), true)},
      {"a letter and its accent count as one", QString("e\u0301").repeated(41),
       quote(QString("e\u0301").repeated(40), true)},
      {"an emoji joined by zero-width joiners is one character", family + "30", quote(family + "30")},
      {"a subdivision flag keeps its tags", flag, quote(flag)},
      {"Chinese and the ideographic space as they are", QString::fromUtf8("三十\u3000度"),
       quote(QString::fromUtf8("三十\u3000度"))},
      {"a right-to-left override named", QString::fromUtf8("\u202E03d"), quote("⟨U+202E⟩03d")},
      {"a no-break space named", QString::fromUtf8("3\u00A00"), quote("3⟨U+00A0⟩0")},
      {"a right-to-left mark named", QString::fromUtf8("30\u200F"), quote("30⟨U+200F⟩")},
      {"a zero-width space and joiner named", QString::fromUtf8("3\u200B0\u200D"),
       quote("3⟨U+200B⟩0⟨U+200D⟩")},
      {"a byte-order mark and a soft hyphen named", QString::fromUtf8("3\uFEFF0\u00AD"),
       quote("3⟨U+FEFF⟩0⟨U+00AD⟩")},
      {"a pasted line break named", "30\r\n45", quote("30⟨U+000D⟩⟨U+000A⟩45")},
      {"a tab, an escape and DEL named", QString::fromUtf8("1\t2\x1b\x7f"),
       quote("1⟨U+0009⟩2⟨U+001B⟩⟨U+007F⟩")},
      {"a C1 control named", QString::fromUtf8("30\u0085"), quote("30⟨U+0085⟩")},
      {"line and paragraph separators named", QString::fromUtf8("3\u20280\u2029"),
       quote("3⟨U+2028⟩0⟨U+2029⟩")},
      {"a broken surrogate pair named", QString(QChar(0xD83D)) + "30" + QChar(0xDE00),
       quote("⟨U+D83D⟩30⟨U+DE00⟩")},
      {"a blank Hangul filler named", QString::fromUtf8("30\u3164"), quote("30⟨U+3164⟩")},
      {"a named character counts as one", QString(41, QChar(0x00A0)),
       quote(QString("⟨U+00A0⟩").repeated(40), true)},
      {"right-to-left letters kept inside the isolates", QString::fromUtf8("30 אב"),
       quote(QString::fromUtf8("30 אב"))},
      {"markup kept as text", "<b>30</b>", quote("<b>30</b>")},
      {"a pile of combining marks is cut before it", "a" + QString(400, QChar(0x0301)),
       quote("", true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString message = messageOf(reportOf(c.text));
    EXPECT_EQ(lastLine(message), c.expected) << lastLine(message).toStdString();
    // Nothing the user pasted breaks the message into more lines.
    EXPECT_EQ(message.count(u'\n'), messageOf(reportOf("x")).count(u'\n'));
  }
}

// The message box as the user sees it: the caption on one line however long the text.
TEST(ErrorMessage, keeps_the_caption_on_one_line_in_the_message_box) {
  QWidget owner;
  owner.setWindowTitle("owner");
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  app::MessageBoxReporter reporter(&owner);

  const QString captions[] = {QString::fromUtf8("岩层倾角"), QString::fromUtf8("横向比例1:")};
  for (const QString& caption : captions) {
    SCOPED_TRACE(caption.toStdString());
    QString shownText;
    int captionLines = 0;
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, &owner, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      poll->stop();
      auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      ASSERT_NE(label, nullptr);
      shownText = label->text();
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
      // Lay the text out as the label does, at its width, and count the caption's lines.
      QTextDocument document;
      document.setDefaultFont(label->font());
      document.setDocumentMargin(0);
      document.setPlainText(shownText);
      document.setTextWidth(label->contentsRect().width());
      document.size();  // lays the document out
      for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(caption)) captionLines = block.layout()->lineCount();
      }
      QTest::keyClick(box, Qt::Key_Return);
    });
    poll->start(5);
    reporter.report({rt::ErrorKind::Overflow, "Text2", caption.toStdU16String(), QString(40, u'5').toStdU16String()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownText.isEmpty(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_TRUE(shownText.contains(caption + "\n")) << shownText.toStdString();
    EXPECT_EQ(captionLines, 1);
  }
}

}  // namespace

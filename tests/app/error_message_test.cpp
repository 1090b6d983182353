// The error message in the message box as the user sees it: the field's caption kept on
// one line however long the quoted text. The message's words are tested in tests/form.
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

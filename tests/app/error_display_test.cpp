/*
 * Checks that a type-mismatch error on Form1, reported by its own message-box reporter, leaves the
 * typed text and the focus as they were, and that moving the activation to another window and back
 * changes no field. The first test must call closeTheNextMessageBox before the keystroke that
 * opens the box, because the modal box runs its own event loop. The timer lambda fires inside that
 * loop and writes title, message, owner and textWhileShown, which the test then checks once the
 * box has closed.
 */
#include <QMessageBox>
#include <QTimer>

#include "form1.h"
#include "form_fixture.h"

namespace {

// A window with the program's own reporter, which shows message boxes.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  QLineEdit* field(const char* name) { return form.findChild<QLineEdit*>(name); }

  // Closes the first message box that opens, noting what it said.
  void closeTheNextMessageBox() {
    // The timer is parented to the form, so it is deleted with it. It polls every 5 ms because the
    // modal box blocks the test until something inside the box's own event loop closes it.
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [this, poll] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      // Stopping at the first box found means only that box's details are recorded and closed.
      poll->stop();
      title = box->windowTitle();
      message = box->text();
      owner = box->parentWidget();
      // Reading the field while the box is still open shows that the text is not cleared before
      // the error is shown.
      textWhileShown = field("Text5")->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    poll->start(5);
  }

  app::Form1 form;
  QString title, message, textWhileShown;
  QWidget* owner = nullptr;
};

TEST_F(MessageBoxTest, keeps_the_typed_text_when_the_message_box_comes_and_goes) {
  QTest::mouseClick(field("Text5"), Qt::LeftButton);
  QTest::keyClicks(field("Text5"), "30dd");
  closeTheNextMessageBox();
  // Return in Text5 with "30dd" starts the check that reports the type mismatch.
  QTest::keyClick(field("Text5"), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty(); }));
  // Waiting until no modal widget is left ensures the box has fully closed before the focus is
  // checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
  // The offscreen platform has no window manager to give the activation back; do its part.
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), field("Text5"));

  EXPECT_EQ(title, QString::fromUtf8("视倾角计算"));
  EXPECT_EQ(owner, &form);
  EXPECT_TRUE(message.contains(QString::fromUtf8("类型不匹配"))) << message.toStdString();
  // The quoted text sits between the Unicode first-strong-isolate and pop-directional-isolate
  // marks, on the line after the caption.
  EXPECT_TRUE(message.contains(QString::fromUtf8("岩层倾角\n“\u206830dd\u2069”")))
      << message.toStdString();
  EXPECT_EQ(textWhileShown, "30dd");
  EXPECT_EQ(field("Text5")->text(), "30dd");
  // After the failed entry, the result field Text7 still reads "0.000000".
  EXPECT_EQ(field("Text7")->text(), "0.000000");
}

TEST_F(MessageBoxTest, empties_nothing_when_another_window_takes_the_activation_and_gives_it_back) {
  QTest::mouseClick(field("Text1"), Qt::LeftButton);
  QTest::keyClicks(field("Text1"), "1000");
  QTest::mouseClick(field("Text2"), Qt::LeftButton);
  QTest::keyClicks(field("Text2"), "5000");
  // The second window takes the activation, so the form loses it without any click or Tab inside
  // the form.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), field("Text2"));
  EXPECT_EQ(field("Text2")->text(), "5000");
  EXPECT_EQ(field("Text1")->text(), "1000");
  EXPECT_EQ(field("Text3")->text(), "1");  // leaving by activation computed no ratio
}

}  // namespace

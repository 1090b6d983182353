#include <QDialog>
#include <QGuiApplication>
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
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [this, poll] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      poll->stop();
      title = box->windowTitle();
      message = box->text();
      owner = box->parentWidget();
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
  QTest::keyClick(field("Text5"), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty(); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
  // The offscreen platform has no window manager to give the activation back; do its part.
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), field("Text5"));

  EXPECT_EQ(title, QString::fromUtf8("视倾角计算"));
  EXPECT_EQ(owner, &form);
  EXPECT_TRUE(message.contains(QString::fromUtf8("类型不匹配"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QString::fromUtf8("岩层倾角\n“\u206830dd\u2069”")))
      << message.toStdString();
  EXPECT_EQ(textWhileShown, "30dd");
  EXPECT_EQ(field("Text5")->text(), "30dd");
  EXPECT_EQ(field("Text7")->text(), "0.000000");
}

TEST_F(MessageBoxTest, empties_nothing_when_another_window_takes_the_activation_and_gives_it_back) {
  QTest::mouseClick(field("Text1"), Qt::LeftButton);
  QTest::keyClicks(field("Text1"), "1000");
  QTest::mouseClick(field("Text2"), Qt::LeftButton);
  QTest::keyClicks(field("Text2"), "5000");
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

// Typed as fast as a person types: one key a millisecond to whatever window has the
// focus, as the keyboard sends them, with the event loop running between keys. A message
// box opened on "-" would take "5.5".
TEST_F(MessageBoxTest, takes_every_key_of_a_number_typed_fast_into_the_decimal_result) {
  QTest::mouseClick(field("Text7"), Qt::LeftButton);
  QTest::keyClick(field("Text7"), Qt::Key_A, Qt::ControlModifier);
  const QString keys = "-5.5";
  qsizetype typed = 0;
  bool boxSeen = false;
  // A timer of its own for each key, so that keys keep coming while a box would wait.
  for (qsizetype k = 0; k < keys.size(); ++k) {
    QTimer::singleShot(static_cast<int>(k) + 1, &form, [&, k] {
      boxSeen = boxSeen || QApplication::activeModalWidget() != nullptr;
      ++typed;  // first: a box may open before the key returns
      QTest::sendKeyEvent(QTest::Click, QGuiApplication::focusWindow(), Qt::Key_unknown,
                          QString(keys.at(k)), Qt::NoModifier);
    });
  }
  QTimer closer;  // closes any box once every key is typed
  QObject::connect(&closer, &QTimer::timeout, &form, [&] {
    boxSeen = boxSeen || QApplication::activeModalWidget() != nullptr;
    if (typed < keys.size()) return;
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->done(0);
    else closer.stop();
  });
  closer.start(20);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !closer.isActive(); }));

  EXPECT_FALSE(boxSeen);
  EXPECT_EQ(field("Text7")->text(), "-5.5");
  EXPECT_EQ(field("Text8")->text(), QString::fromUtf8("-5°30'0\""));
  EXPECT_EQ(QApplication::focusWidget(), field("Text7"));
}

}  // namespace

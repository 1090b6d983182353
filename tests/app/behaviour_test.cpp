#include "form_fixture.h"

namespace {

TEST_F(FormTest, starts_with_initial_texts_and_focus_on_ok) {
  EXPECT_EQ(focused(), ok());
  EXPECT_EQ(textOf("Text4"), "0d00'00\"");
  EXPECT_EQ(textOf("Text7"), "0.000000");
  clickIn("Text4");
  EXPECT_EQ(textOf("Text4"), "");
  QTest::keyClicks(field("Text4"), "90");
  typeInto("Text5", "30");
  typeInto("Text6", "90");
  pressEnter("Text6");
  EXPECT_EQ(textOf("Text7"), "30");
  EXPECT_EQ(textOf("Text8"), QString::fromUtf8("30°0'0\""));
  EXPECT_TRUE(recorder.reports.empty());
}

}  // namespace

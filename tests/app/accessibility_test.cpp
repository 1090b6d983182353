// The window as a screen reader meets it: through QAccessible, the way an assistive
// technology asks for names, descriptions, labels and actions.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <string>

#include "form_fixture.h"

namespace {

// As UTF-8, so that a failure prints the text.
std::string spoken(QAccessibleInterface* iface, QAccessible::Text kind) {
  return iface->text(kind).toStdString();
}

TEST_F(FormTest, names_every_field_by_the_caption_of_its_label) {
  const struct {
    const char* field;
    const char* name;
    const char* label;  // the caption label whose buddy the field is; nullptr for none
  } cases[] = {
      {"Text1", "纵向比例1:", "Label1"}, {"Text2", "横向比例1:", "Label2"},
      {"Text3", "横纵比1:", "Label3"},   {"Text4", "岩层倾向", "Label4"},
      {"Text5", "岩层倾角", "Label5"},   {"Text6", "剖面方向", "Label6"},
      {"Text7", "视倾角", "Label7"},     {"Text8", "视倾角", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(control(c.field));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(spoken(field, QAccessible::Name), c.name);
    EXPECT_NE(spoken(field, QAccessible::Description), "");
    // What the field holds is its value, so the name does not change as the user types.
    EXPECT_EQ(spoken(field, QAccessible::Value), textOf(c.field).toStdString());

    const auto labels = field->relations(QAccessible::Label);
    if (!c.label) {
      EXPECT_TRUE(labels.isEmpty());
      continue;
    }
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), control(c.label));
    EXPECT_EQ(spoken(labels[0].first, QAccessible::Name), c.name);
    EXPECT_EQ(qobject_cast<QLabel*>(control(c.label))->buddy(), control(c.field));
  }
}

TEST_F(FormTest, tells_the_two_results_apart_by_their_descriptions) {
  QAccessibleInterface* decimal = QAccessible::queryAccessibleInterface(control("Text7"));
  QAccessibleInterface* dms = QAccessible::queryAccessibleInterface(control("Text8"));
  EXPECT_EQ(spoken(decimal, QAccessible::Description), "十进制度数");
  EXPECT_EQ(spoken(dms, QAccessible::Description), "度分秒");
}

TEST_F(FormTest, offers_ok_as_a_named_button_whose_press_calculates) {
  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(ok());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->role(), QAccessible::Button);
  // The spoken name is the caption seen, so a user of speech input can say it.
  EXPECT_EQ(spoken(button, QAccessible::Name), "OK");
  EXPECT_EQ(spoken(button, QAccessible::Description), "计算视倾角");

  typeInto("Text4", "90");
  typeInto("Text5", "30");
  typeInto("Text6", "90");
  QAccessibleActionInterface* actions = button->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  // A press from an assistive technology is an animated click, delivered a moment later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return textOf("Text8") == QStringLiteral("30°0'0\""); }));
}

}  // namespace

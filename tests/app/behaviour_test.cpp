// The window's behaviour as a user meets it: fields typed, keys pressed and buttons
// clicked with real events; results, colours, focus and reported errors checked.
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "angle/module1.h"
#include "form_fixture.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/variant.h"

namespace {

// Colour values as backColorOf reports them. The tests only compare them for equality: the start
// state, a scale field that has been entered, and the scales after the ratio field is entered.
constexpr std::uint32_t kScrollBar = 0x80000000;
constexpr std::uint32_t kWindowBackground = 0x80000005;
constexpr std::uint32_t kButtonFace = 0x8000000F;
// Radians per degree. Used to recompute an expected dip with std::tan and std::atan from the ratio
// Text3 shows.
constexpr double kDegree = 3.14159265358979323846 / 180;

// toStdString gives UTF-8, so gtest failures print field texts and the Chinese captions readably.
std::string str(const QString& text) { return text.toStdString(); }

// All eight field texts, to show that an event left every one of them alone.
std::vector<std::string> fieldTexts(const QWidget* form) {
  // The order is fixed at Text1 to Text8, so index 6 is Text7 and index 7 is Text8;
  // keeps_the_one_written_into_the_ratio_when_an_angle_then_fails relies on this.
  std::vector<std::string> texts;
  for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"})
    texts.push_back(str(form->findChild<QLineEdit*>(QString::fromLatin1(name))->text()));
  return texts;
}

// Replaces the whole text the way a user does: select all, then type over it.
void replaceWith(QLineEdit* field, const QString& text) {
  // Without Ctrl+A, keyClicks would insert at the cursor and add to the old text. Each character
  // arrives as its own key event, so handlers that react to every edit, such as Text8 following
  // Text7, run once per character.
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, text);
}

// Ctrl+V of a text too long to type key by key.
void paste(QLineEdit* field, const QString& text) {
  // The text goes through the system clipboard and is inserted at the cursor rather than replacing
  // the field. In the rows that paste, clickIn on an angle field has already emptied it.
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

double numberShown(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  EXPECT_TRUE(ok) << "not a number: " << str(text);
  return value;
}

// The written angle of the number a decimal text shows.
std::string writtenAngleOf(const QString& decimal) {
  // Gives the expected Text8 for whatever Text7 shows by converting it independently with
  // Module1::DegreesToDms. A test can then tie the two results together without a fixed string.
  const double degrees = rt::textToDouble(decimal.toStdU16String());
  return rt::toUtf8(rt::variantToText(Module1::DegreesToDms(degrees)));
}

// Ten significant digits, as the results are known; zero exactly.
void expectDegrees(const QString& shown, double expected) {
  // The tolerance is relative. For 63.43494882 it is about 3.2e-8, which covers rounding in the
  // tenth significant digit. For an expected 0 it is 0, so the text must read exactly zero.
  EXPECT_NEAR(numberShown(shown), expected, std::abs(expected) * 5e-10) << str(shown);
}

// field and caption may be null where the error names no particular field.
void expectOneError(const std::vector<app::ErrorReport>& reports, rt::ErrorKind kind,
                    const char* field, const char* caption) {
  // ASSERT inside a void helper returns only from the helper, so the calling test goes on. Callers
  // that read reports.front() afterwards check for emptiness themselves.
  ASSERT_EQ(reports.size(), 1u);
  const app::ErrorReport& report = reports.front();
  // Comparing the kind names instead of the enum values makes a mismatch print readable names.
  EXPECT_STREQ(rt::errorKindName(report.kind), rt::errorKindName(kind));
  if (field) {
    EXPECT_EQ(str(report.field), field);
  }
  if (caption) {
    EXPECT_EQ(str(report.caption), caption);
  }
}

// ---- Start and the OK command

TEST_F(FormTest, starts_with_initial_texts_and_computes_zero_from_them) {
  // The initial texts "0d00'00\"" and "0.000000" are the form's own. After OK, the results take
  // the app's formats "0" and "0°0'0\"", while Text4 keeps its input form.
  EXPECT_EQ(focused(), ok());
  EXPECT_EQ(fieldTexts(form.get()),
            (std::vector<std::string>{"", "", "1", "0d00'00\"", "0d00'00\"", "0d00'00\"",
                                      "0.000000", "0d00'00\""}));
  EXPECT_EQ(backColorOf("Text1"), kScrollBar);
  EXPECT_EQ(backColorOf("Text2"), kScrollBar);

  // The initial angle texts parse as zero degrees with the d mark, and the ratio starts at 1, so
  // OK gives exactly zero.
  clickOk();
  EXPECT_EQ(str(textOf("Text7")), "0");
  EXPECT_EQ(str(textOf("Text8")), "0°0'0\"");
  EXPECT_EQ(str(textOf("Text4")), "0d00'00\"");
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, computes_the_apparent_dip_from_the_fields_on_ok) {
  struct Row {
    const char* ratio;
    const char* dipDirection;
    const char* dip;
    const char* section;
    double degrees;
    const char* written;
  };
  // The rows agree with tan(result) = ratio × tan(dip) × cos(section − dip direction). For
  // example, 120/45/60 gives cos(−60°)·1 = 0.5 and atan(0.5) = 26.565°. Ratio 3 with dip 30 gives
  // atan(3·0.577) = 60°. Section 270 against 90 flips the sign to −30.
  const Row rows[] = {
      {"1", "0d00'00\"", "0d00'00\"", "0d00'00\"", 0, "0°0'0\""},
      {"1", "90", "30", "90", 30, "30°0'0\""},
      {"1", "90", "30d00'00\"", "90", 30, "30°0'0\""},
      {"1", "90", "30d30'00\"", "90", 30.5, "30°30'0\""},
      {"3", "90", "30", "90", 60, "60°0'0\""},
      {"1", "90", "30", "270", -30, "-30°0'0\""},
      {"1", "120", "45", "60", 26.56505118, "26°33'54\""},
      {"2", "90", "45", "90", 63.43494882, "63°26'6\""},
      {"0", "90", "45", "90", 0, "0°0'0\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.ratio) + " | " + row.dipDirection + " | " + row.dip + " | " +
                 row.section);
    // A result unlike any row's, so that a calculation that does not run shows.
    clickIn("Text7");
    // Text7 must have the focus for the key events. Text8 follows the typed 7, so the later Text8
    // checks also show that the calculation rewrote it.
    replaceWith(field("Text7"), "7");
    typeInto("Text3", row.ratio);
    typeInto("Text4", row.dipDirection);
    typeInto("Text5", row.dip);
    typeInto("Text6", row.section);
    clickOk();
    expectDegrees(textOf("Text7"), row.degrees);
    EXPECT_EQ(str(textOf("Text8")), row.written);
    // Ties Text8 to Text7 through an independent conversion, beyond the fixed written string of
    // the row.
    EXPECT_EQ(str(textOf("Text8")), writtenAngleOf(textOf("Text7")));
    // The inputs keep their text after OK. For example, "30d00'00\"" in Text5 is not rewritten
    // into a plain number.
    EXPECT_EQ(str(textOf("Text3")), row.ratio);
    EXPECT_EQ(str(textOf("Text5")), row.dip);
  }
  EXPECT_TRUE(recorder.reports.empty());
}

// The ratio field can only be empty while it has the focus: leaving it refills it.
TEST_F(FormTest, writes_one_into_an_empty_ratio_before_calculating) {
  struct Row {
    const char* how;
    bool byOk;
  };
  const Row rows[] = {{"Enter in the emptied ratio field", false}, {"OK clicked from it", true}};
  typeInto("Text4", "90");
  typeInto("Text5", "30");
  typeInto("Text6", "90");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    clickIn("Text7");
    replaceWith(field("Text7"), "7");
    typeInto("Text3", "3");
    // Removes the only character, so Text3 is empty while it still has the focus.
    QTest::keyClick(field("Text3"), Qt::Key_Backspace);
    ASSERT_EQ(str(textOf("Text3")), "");
    // OK takes the focus out of Text3 before it calculates, while Enter calculates with the focus
    // still there. Both paths must end with 1 in Text3 and tan(30°)·1 giving 30.
    if (row.byOk) clickOk();
    else pressEnter("Text3");
    EXPECT_EQ(str(textOf("Text3")), "1");
    expectDegrees(textOf("Text7"), 30);
    EXPECT_EQ(str(textOf("Text8")), "30°0'0\"");
  }
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, keeps_the_one_written_into_the_ratio_when_an_angle_then_fails) {
  // "30dd" is a type mismatch in Text5. clickIn empties Text3, and Enter there writes 1 into it
  // before the angles are read and fail.
  typeInto("Text5", "30dd");
  clickIn("Text3");
  const auto before = fieldTexts(form.get());
  pressEnter("Text3");
  expectOneError(recorder.reports, rt::ErrorKind::TypeMismatch, "Text5", "岩层倾角");
  EXPECT_EQ(str(textOf("Text3")), "1");
  // before[6] and before[7] are Text7 and Text8: the failed read leaves both results as they were.
  EXPECT_EQ(str(textOf("Text7")), before[6]);
  EXPECT_EQ(str(textOf("Text8")), before[7]);
}

// The short pi leaves the cosine of a right angle a hair above zero.
TEST_F(FormTest, shows_a_tiny_positive_dip_for_a_section_at_right_angles) {
  typeInto("Text3", "1");
  typeInto("Text4", "0");
  typeInto("Text5", "45");
  typeInto("Text6", "90");
  clickOk();
  const QString shown = textOf("Text7");
  // So small a result is shown in exponent form. The bounds pin it between 9.2e-14 and 9.3e-14,
  // and the written angle rounds to zero.
  EXPECT_TRUE(shown.contains(QLatin1Char('E'))) << str(shown);
  const double dip = numberShown(shown);
  EXPECT_GT(dip, 9.2e-14);
  EXPECT_LT(dip, 9.3e-14);
  EXPECT_EQ(str(textOf("Text8")), "0°0'0\"");
  EXPECT_TRUE(recorder.reports.empty());
}

// ---- Angle fields

TEST_F(FormTest, empties_an_angle_field_on_every_click) {
  // Each angle field starts with the initial text, and each click empties the field, even a click
  // in the field that already has the focus.
  for (const char* name : {"Text4", "Text5", "Text6"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(str(textOf(name)), "0d00'00\"");
    clickIn(name);
    EXPECT_EQ(focused(), field(name));
    EXPECT_EQ(str(textOf(name)), "");
    QTest::keyClicks(field(name), "12d30'");
    clickIn(name);  // already focused: the typed text goes as well
    EXPECT_EQ(str(textOf(name)), "");
    // The "5" typed after the second click survives, so emptying happens on the click, not on
    // later keys.
    QTest::keyClicks(field(name), "5");
  }
  // Each click emptied only its own field.
  EXPECT_EQ(str(textOf("Text4")), "5");
  EXPECT_EQ(str(textOf("Text5")), "5");
  EXPECT_EQ(str(textOf("Text6")), "5");
  // Text7 still holds its initial text, so no click or edit started a calculation.
  EXPECT_EQ(str(textOf("Text7")), "0.000000");
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, empties_an_angle_field_entered_by_tab) {
  typeInto("Text4", "10");
  typeInto("Text5", "20");
  typeInto("Text6", "30");
  // OK ends with the focus on OK, so the first Tab goes to Text4.
  clickOk();
  struct Row {
    const char* entered;
    const char* texts[3];  // Text4, Text5, Text6 after the Tab
  };
  // The rows are cumulative. Each Tab enters the next angle field and empties it, and the fields
  // already passed stay empty.
  const Row rows[] = {
      {"Text4", {"", "20", "30"}},
      {"Text5", {"", "", "30"}},
      {"Text6", {"", "", ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entered);
    pressTab();
    EXPECT_EQ(focused(), field(row.entered));
    EXPECT_EQ(str(textOf("Text4")), row.texts[0]);
    EXPECT_EQ(str(textOf("Text5")), row.texts[1]);
    EXPECT_EQ(str(textOf("Text6")), row.texts[2]);
  }
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, keeps_the_text_while_editing_with_keys_inside_an_angle_field) {
  for (const char* name : {"Text4", "Text5", "Text6"}) {
    SCOPED_TRACE(name);
    QLineEdit* angle = field(name);
    clickIn(name);
    // Traced: "30d15'x" becomes "30d15'" after Backspace. Home then Delete gives "0d15'". Typing 4
    // gives "40d15'". End and "20\"" give "40d15'20\"". Left and Right move only the cursor.
    // Emptying happens only on entering a field.
    QTest::keyClicks(angle, "30d15'x");
    QTest::keyClick(angle, Qt::Key_Backspace);
    QTest::keyClick(angle, Qt::Key_Home);
    QTest::keyClick(angle, Qt::Key_Delete);
    QTest::keyClicks(angle, "4");
    QTest::keyClick(angle, Qt::Key_End);
    QTest::keyClicks(angle, "20\"");
    QTest::keyClick(angle, Qt::Key_Left);
    QTest::keyClick(angle, Qt::Key_Right);
    EXPECT_EQ(str(textOf(name)), "40d15'20\"");
    EXPECT_EQ(focused(), angle);
  }
  EXPECT_EQ(str(textOf("Text7")), "0.000000");
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, computes_on_enter_in_an_angle_field_and_keeps_its_text) {
  struct Row {
    const char* field;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* dip;
    double degrees;
    const char* written;
  };
  // Return and keypad Enter both calculate. Text5 gets the row's dip and the other two fields get
  // 90, so the result equals the dip; "30d15'" is 30.25.
  const Row rows[] = {
      {"Text4", Qt::Key_Return, Qt::NoModifier, "10", 10, "10°0'0\""},
      {"Text5", Qt::Key_Return, Qt::NoModifier, "20", 20, "20°0'0\""},
      {"Text6", Qt::Key_Return, Qt::NoModifier, "30d15'", 30.25, "30°15'0\""},
      {"Text4", Qt::Key_Enter, Qt::KeypadModifier, "40", 40, "40°0'0\""},
      {"Text5", Qt::Key_Enter, Qt::KeypadModifier, "50", 50, "50°0'0\""},
      {"Text6", Qt::Key_Enter, Qt::KeypadModifier, "60", 60, "60°0'0\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + (row.key == Qt::Key_Enter ? " keypad Enter" : " Return"));
    const std::pair<const char*, const char*> values[] = {
        {"Text4", "90"}, {"Text5", row.dip}, {"Text6", "90"}};
    // The field under test is typed last, so that it has the focus.
    for (const auto& [name, value] : values)
      if (std::string_view(name) != row.field) typeInto(name, value);
    // Finds the text of the field under test, so that it can be typed last and then compared with
    // what the field keeps.
    const char* own = nullptr;
    for (const auto& [name, value] : values)
      if (std::string_view(name) == row.field) own = value;
    typeInto(row.field, own);
    QTest::keyClick(field(row.field), row.key, row.modifiers);
    expectDegrees(textOf("Text7"), row.degrees);
    EXPECT_EQ(str(textOf("Text8")), row.written);
    EXPECT_EQ(str(textOf(row.field)), own);
    EXPECT_EQ(focused(), field(row.field));
  }
  EXPECT_TRUE(recorder.reports.empty());
}

// Text2 before Text1, so that the other scale is filled in when Text1 gets the keys.
TEST_F(FormTest, starts_nothing_on_keys_other_than_enter_in_an_input_field) {
  // Backspace follows X and Space to undo each, and the navigation keys change nothing, so every
  // field ends at "30".
  const Qt::Key keys[] = {Qt::Key_X,      Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Backspace,
                          Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Home,  Qt::Key_End,
                          Qt::Key_Escape, Qt::Key_Up,        Qt::Key_Down};
  for (const char* name : {"Text4", "Text5", "Text6", "Text3", "Text2", "Text1"}) {
    SCOPED_TRACE(name);
    typeInto(name, "30");
    for (Qt::Key key : keys) QTest::keyClick(field(name), key);
    EXPECT_EQ(str(textOf(name)), "30");
  }
  EXPECT_EQ(str(textOf("Text7")), "0.000000");
  EXPECT_EQ(str(textOf("Text8")), "0d00'00\"");
  // Text3 holds 30 although both scales end at 30, so no key wrote a ratio; a written ratio would
  // have been 30/30, giving 1.
  EXPECT_EQ(str(textOf("Text3")), "30");
  EXPECT_TRUE(recorder.reports.empty());
}

// ---- The decimal result and its written angle

TEST_F(FormTest, follows_the_typed_decimal_result_with_the_written_angle) {
  struct Row {
    const char* typed;
    const char* written;
  };
  const Row rows[] = {
      {"12.5", "12°30'0\""},
      {"45.75", "45°45'0\""},
      {"0.0125", "0°0'45\""},
      {"100", "100°0'0\""},
  };
  clickIn("Text7");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    replaceWith(field("Text7"), row.typed);
    EXPECT_EQ(str(textOf("Text7")), row.typed);
    EXPECT_EQ(str(textOf("Text8")), row.written);
  }
  // Texts on the way such as "12." read as numbers too.
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, reports_a_type_mismatch_when_the_decimal_result_is_no_number) {
  struct Row {
    const char* action;
    // Key_unknown in the letter row is never pressed, because typed is set there.
    Qt::Key key;         // pressed over the selected text when typed is null
    const char* typed;
    const char* left;    // what Text7 then holds
  };
  const Row rows[] = {
      {"Backspace", Qt::Key_Backspace, nullptr, ""},
      {"Delete", Qt::Key_Delete, nullptr, ""},
      {"a letter", Qt::Key_unknown, "x", "x"},
  };
  typeInto("Text4", "90");
  typeInto("Text5", "30");
  typeInto("Text6", "90");
  clickOk();
  clickIn("Text7");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    replaceWith(field("Text7"), "30");
    // Cleared after the reset to "30", so only the error from the one key below is counted.
    recorder.reports.clear();
    // Selects "30" so that Backspace or Delete empties the field and "x" replaces it whole. Text8
    // keeps the last readable value's angle.
    QTest::keyClick(field("Text7"), Qt::Key_A, Qt::ControlModifier);
    if (row.typed) QTest::keyClicks(field("Text7"), row.typed);
    else QTest::keyClick(field("Text7"), row.key);
    expectOneError(recorder.reports, rt::ErrorKind::TypeMismatch, "Text7", "视倾角");
    EXPECT_EQ(str(textOf("Text7")), row.left);
    EXPECT_EQ(str(textOf("Text8")), "30°0'0\"");
  }
}

TEST_F(FormTest, refreshes_the_written_angle_even_when_the_result_is_unchanged) {
  typeInto("Text4", "90");
  typeInto("Text5", "30d30'");
  typeInto("Text6", "90");
  clickOk();
  ASSERT_EQ(str(textOf("Text8")), "30°30'0\"");
  const QString result = textOf("Text7");
  clickIn("Text8");
  // Text8 is edited by hand and then checked to be overwritten, though OK gives the same Text7.
  // The rewrite must not wait for Text7's text to change.
  replaceWith(field("Text8"), "by hand");
  ASSERT_EQ(str(textOf("Text8")), "by hand");
  clickOk();
  EXPECT_EQ(textOf("Text7"), result);
  EXPECT_EQ(str(textOf("Text8")), "30°30'0\"");
  EXPECT_TRUE(recorder.reports.empty());
}

// ---- Scales and ratio

TEST_F(FormTest, computes_the_ratio_from_the_scales_on_enter) {
  struct Row {
    const char* vertical;
    const char* horizontal;
    const char* ratio;
  };
  // The ratio is horizontal over vertical: 5000/1000 is 5 and 1000/5000 is 0.2. 3000 over 5000
  // shows as 1.6666666, and a negative vertical scale gives −5 without an error.
  const Row rows[] = {
      {"1000", "5000", "5"}, {"2000", "5000", "2.5"},       {"1000", "3000", "3"},
      {"5000", "1000", "0.2"}, {"3000", "5000", "1.6666666"}, {"-1000", "5000", "-5"},
  };
  typeInto("Text4", "90");
  typeInto("Text5", "30");
  typeInto("Text6", "90");
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.vertical) + " : " + row.horizontal);
    // Entering Text3 also empties Text3 itself. The scales typed next leave it empty until Enter
    // in Text2 writes the ratio.
    clickIn("Text3");  // clears the last row's scales
    typeInto("Text1", row.vertical);
    typeInto("Text2", row.horizontal);
    pressEnter("Text2");
    EXPECT_EQ(str(textOf("Text3")), row.ratio);
    // The calculation uses the ratio as shown, not the exact quotient.
    const double shown = textOf("Text3").toDouble();
    expectDegrees(textOf("Text7"), std::atan(std::tan(30 * kDegree) * shown) / kDegree);
    EXPECT_EQ(str(textOf("Text8")), writtenAngleOf(textOf("Text7")));
  }
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, walks_the_scales_from_start_up_to_a_result) {
  typeInto("Text4", "90");
  typeInto("Text5", "30");
  typeInto("Text6", "90");

  clickIn("Text1");
  // Entering a scale changes only that field's colour. Text2 keeps the start colour until it is
  // entered.
  EXPECT_EQ(backColorOf("Text1"), kWindowBackground);
  EXPECT_EQ(backColorOf("Text2"), kScrollBar);
  EXPECT_EQ(str(textOf("Text1")), "");

  QTest::keyClicks(field("Text1"), "1000");
  pressEnter("Text1");  // Text2 is empty: nothing happens
  EXPECT_EQ(str(textOf("Text3")), "1");
  EXPECT_EQ(str(textOf("Text7")), "0.000000");
  EXPECT_EQ(str(textOf("Text8")), "0d00'00\"");

  clickIn("Text2");  // Text2 was still empty when Text1 was left
  EXPECT_EQ(str(textOf("Text3")), "1");
  EXPECT_EQ(str(textOf("Text1")), "1000");
  EXPECT_EQ(str(textOf("Text2")), "");
  EXPECT_EQ(backColorOf("Text1"), kWindowBackground);
  EXPECT_EQ(backColorOf("Text2"), kWindowBackground);

  QTest::keyClicks(field("Text2"), "3000");
  pressEnter("Text2");
  EXPECT_EQ(str(textOf("Text3")), "3");
  // The ratio 3 with dip 30 and section equal to dip direction gives atan(3·tan 30°) = 60 exactly
  // as shown.
  EXPECT_EQ(str(textOf("Text7")), "60");
  EXPECT_EQ(str(textOf("Text8")), "60°0'0\"");
  EXPECT_EQ(focused(), field("Text2"));
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, discards_the_scales_when_the_ratio_field_is_entered) {
  typeInto("Text1", "1000");
  clickIn("Text3");
  EXPECT_EQ(focused(), field("Text3"));
  EXPECT_EQ(str(textOf("Text1")), "");
  EXPECT_EQ(str(textOf("Text2")), "");
  EXPECT_EQ(str(textOf("Text3")), "");
  // Once the ratio field is entered, the scales are emptied and both take the button colour, which
  // stays after Text3 is left.
  EXPECT_EQ(backColorOf("Text1"), kButtonFace);
  EXPECT_EQ(backColorOf("Text2"), kButtonFace);

  clickIn("Text5");  // leaves the ratio field empty
  EXPECT_EQ(str(textOf("Text3")), "1");
  EXPECT_EQ(backColorOf("Text1"), kButtonFace);
  EXPECT_EQ(backColorOf("Text2"), kButtonFace);
  EXPECT_TRUE(recorder.reports.empty());
}

// Leaving the scale writes the ratio before entering the ratio field empties it again.
TEST_F(FormTest, writes_the_ratio_then_empties_it_when_the_ratio_field_is_entered_from_a_scale) {
  typeInto("Text1", "1000");
  typeInto("Text2", "5000");
  // The spy records every textChanged of Text3 in order. The expected "5" then "" shows the ratio
  // is written on leaving Text2, before Text3's own entry empties it.
  QSignalSpy ratioTexts(field("Text3"), &QLineEdit::textChanged);
  clickIn("Text3");
  std::vector<std::string> seen;
  for (const QList<QVariant>& arguments : ratioTexts) seen.push_back(str(arguments.at(0).toString()));
  EXPECT_EQ(seen, (std::vector<std::string>{"5", ""}));
  EXPECT_EQ(focused(), field("Text3"));
  EXPECT_EQ(str(textOf("Text1")), "");
  EXPECT_EQ(str(textOf("Text2")), "");
  EXPECT_EQ(str(textOf("Text3")), "");
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, reports_scale_errors_and_writes_nothing) {
  struct Row {
    const char* vertical;
    const char* horizontal;
    const char* enterIn;  // typed last, then Enter pressed in it
    rt::ErrorKind kind;
    const char* field;    // null: no particular field asserted
    const char* caption;
  };
  using rt::ErrorKind;
  const Row rows[] = {
      {"", "5000", "Text1", ErrorKind::TypeMismatch, "Text1", "纵向比例1:"},
      {"abc", "5000", "Text2", ErrorKind::TypeMismatch, "Text1", "纵向比例1:"},
      {"1000", "   ", "Text1", ErrorKind::TypeMismatch, "Text2", "横向比例1:"},
      {"x", "y", "Text2", ErrorKind::TypeMismatch, "Text2", "横向比例1:"},  // Text2 is read first
      {"1E+39", "5000", "Text2", ErrorKind::Overflow, "Text1", "纵向比例1:"},
      {"0", "5000", "Text2", ErrorKind::ZeroScale, "Text1", "纵向比例1:"},
      {"1000", "0", "Text2", ErrorKind::ZeroScale, "Text2", "横向比例1:"},
      {"0", "0", "Text2", ErrorKind::ZeroScale, "Text2", "横向比例1:"},
      {"0", "0", "Text1", ErrorKind::ZeroScale, "Text2", "横向比例1:"},
      {"1e-46", "5000", "Text2", ErrorKind::Underflow, "Text1", "纵向比例1:"},
      {"1000", "1e-46", "Text1", ErrorKind::Underflow, "Text2", "横向比例1:"},
      {"1E-10", "1E+30", "Text2", ErrorKind::Overflow, nullptr, nullptr},
  };
  typeInto("Text4", "90");
  typeInto("Text5", "30");
  typeInto("Text6", "90");
  // Gives Text7 and Text8 a real result, whose survival the comparison of every field below
  // checks.
  clickOk();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.vertical) + " : " + row.horizontal + ", Enter in " + row.enterIn);
    clickIn("Text3");  // clears the last row's scales
    const bool enterInVertical = std::string_view(row.enterIn) == "Text1";
    // The field Enter is pressed in is typed last so that it has the focus. The other scale is
    // filled first while this one is empty, so leaving it writes no ratio.
    typeInto(enterInVertical ? "Text2" : "Text1", enterInVertical ? row.horizontal : row.vertical);
    typeInto(row.enterIn, enterInVertical ? row.vertical : row.horizontal);
    // Cleared just before Enter, so only the scale read counts. The comparison of all eight fields
    // then shows a failed scale writes neither Text3 nor the results.
    recorder.reports.clear();
    const auto before = fieldTexts(form.get());
    pressEnter(row.enterIn);
    expectOneError(recorder.reports, row.kind, row.field, row.caption);
    EXPECT_EQ(fieldTexts(form.get()), before);
  }
}

TEST_F(FormTest, calculates_on_enter_in_the_ratio_field) {
  struct Row {
    const char* typed;
    const char* ratio;  // Text3 afterwards
    double degrees;
  };
  // An empty ratio becomes 1 on Enter, giving atan(tan 45°) = 45. Ratio 2 gives atan(2) =
  // 63.43494882.
  const Row rows[] = {{"2", "2", 63.43494882}, {"", "1", 45}};
  typeInto("Text4", "90");
  typeInto("Text5", "45");
  typeInto("Text6", "90");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    clickIn("Text7");
    replaceWith(field("Text7"), "7");
    typeInto("Text3", row.typed);
    pressEnter("Text3");
    EXPECT_EQ(str(textOf("Text3")), row.ratio);
    expectDegrees(textOf("Text7"), row.degrees);
    EXPECT_EQ(focused(), field("Text3"));
  }
  EXPECT_TRUE(recorder.reports.empty());
}

// With the old ratio 1 the result would be 30 degrees.
TEST_F(FormTest, refreshes_the_ratio_before_an_ok_click_from_a_scale_field) {
  typeInto("Text4", "90");
  typeInto("Text5", "30");
  typeInto("Text6", "90");
  typeInto("Text1", "1000");
  // The focus stays in Text2 with both scales filled. Clicking OK leaves it, which writes the
  // ratio 3 before the calculation reads it.
  typeInto("Text2", "3000");
  ASSERT_EQ(str(textOf("Text3")), "1");
  clickOk();
  EXPECT_EQ(str(textOf("Text3")), "3");
  expectDegrees(textOf("Text7"), 60);
  EXPECT_EQ(str(textOf("Text8")), "60°0'0\"");
  EXPECT_TRUE(recorder.reports.empty());
}

// ---- Errors of the calculation

TEST_F(FormTest, reports_bad_inputs_naming_the_field_and_changes_nothing) {
  struct Row {
    const char* field;
    QString text;
    bool pasted;  // too long to type
    rt::ErrorKind kind;
    const char* caption;
  };
  using rt::ErrorKind;
  const Row rows[] = {
      {"Text3", "abc", false, ErrorKind::TypeMismatch, "横纵比1:"},
      {"Text3", "   ", false, ErrorKind::TypeMismatch, "横纵比1:"},
      {"Text3", "1e400", false, ErrorKind::Overflow, "横纵比1:"},
      {"Text4", "15'30d", false, ErrorKind::InvalidArgument, "岩层倾向"},
      {"Text5", "30dd", false, ErrorKind::TypeMismatch, "岩层倾角"},
      {"Text5", QString::fromUtf8("30°15'20\""), false, ErrorKind::TypeMismatch, "岩层倾角"},
      {"Text6", "30d15\"20'", false, ErrorKind::InvalidArgument, "剖面方向"},
      // A degrees mark where the position after it no longer fits in 16 bits.
      {"Text6", QString(32766, QLatin1Char('0')) + QLatin1Char('d'), true, ErrorKind::Overflow,
       "剖面方向"},
      // A degrees mark past the 16-bit range; zeros, so only the mark can overflow.
      {"Text6", QString(39999, QLatin1Char('0')) + QLatin1Char('d'), true, ErrorKind::Overflow,
       "剖面方向"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " " + str(row.text.left(20)) + " (" +
                 std::to_string(row.text.size()) + " characters)");
    // Each row first calculates from good inputs, so Text7 reads 30. The final check shows the bad
    // OK left it there.
    typeInto("Text3", "1");
    typeInto("Text4", "90");
    typeInto("Text5", "30");
    typeInto("Text6", "90");
    clickOk();
    ASSERT_TRUE(recorder.reports.empty());
    clickIn(row.field);
    if (row.pasted) paste(field(row.field), row.text);
    else QTest::keyClicks(field(row.field), row.text);
    // QLineEdit's default maximum length is 32767 characters, so this checks that the field kept
    // the 40,000-character row whole.
    ASSERT_EQ(textOf(row.field).size(), row.text.size()) << "the field did not take the whole text";
    const auto before = fieldTexts(form.get());
    clickOk();
    expectOneError(recorder.reports, row.kind, row.field, row.caption);
    if (!recorder.reports.empty()) {
      // The report must quote the full text of the field, however long, not a cut part.
      EXPECT_TRUE(recorder.reports.front().text == row.text) << "the report holds another text";
    }
    EXPECT_EQ(fieldTexts(form.get()), before);
    EXPECT_EQ(str(textOf("Text7")), "30");
    recorder.reports.clear();
  }
}

TEST_F(FormTest, names_the_first_bad_field_in_reading_order) {
  struct Row {
    const char* ratio;
    const char* dipDirection;
    const char* dip;
    const char* section;
    const char* field;
    rt::ErrorKind kind;
  };
  using rt::ErrorKind;
  // The fields are read in the order Text3, Text4, Text5, Text6. Each row makes the earlier ones
  // good, so the next bad field is the one named.
  const Row rows[] = {
      {"abc", "15'30d", "30dd", "30d15\"20'", "Text3", ErrorKind::TypeMismatch},
      {"1", "15'30d", "30dd", "30d15\"20'", "Text4", ErrorKind::InvalidArgument},
      {"1", "90", "30dd", "30d15\"20'", "Text5", ErrorKind::TypeMismatch},
      {"1", "90", "30", "30d15\"20'", "Text6", ErrorKind::InvalidArgument},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    // Angles first: entering the ratio field last would not disturb them.
    typeInto("Text4", row.dipDirection);
    typeInto("Text5", row.dip);
    typeInto("Text6", row.section);
    typeInto("Text3", row.ratio);
    recorder.reports.clear();
    const auto before = fieldTexts(form.get());
    clickOk();
    expectOneError(recorder.reports, row.kind, row.field, nullptr);
    EXPECT_EQ(fieldTexts(form.get()), before);
  }
}

TEST_F(FormTest, goes_on_calculating_after_an_error) {
  typeInto("Text4", "90");
  typeInto("Text5", "30dd");
  typeInto("Text6", "90");
  // Enter in Text6 reads Text5 and fails there, but the focus stays in the field where Enter was
  // pressed.
  pressEnter("Text6");
  expectOneError(recorder.reports, rt::ErrorKind::TypeMismatch, "Text5", "岩层倾角");
  EXPECT_EQ(focused(), field("Text6"));

  typeInto("Text5", "30");
  pressEnter("Text5");
  expectDegrees(textOf("Text7"), 30);
  EXPECT_EQ(str(textOf("Text8")), "30°0'0\"");
  // Still one report: the good calculation after the error adds none.
  EXPECT_EQ(recorder.reports.size(), 1u);
}

// ---- Focus and the OK button

TEST_F(FormTest, tabs_through_the_fields_in_order_and_back_to_ok) {
  ASSERT_EQ(focused(), ok());
  // Tab goes from OK through the angles, the ratio, the scales and the results, then wraps back to
  // OK (Command1).
  for (const char* name :
       {"Text4", "Text5", "Text6", "Text3", "Text1", "Text2", "Text7", "Text8", "Command1"}) {
    pressTab();
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(str(focused()->objectName()), name);
  }
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, shift_tab_goes_through_the_fields_backward) {
  ASSERT_EQ(focused(), ok());
  for (const char* name :
       {"Text8", "Text7", "Text2", "Text1", "Text3", "Text6", "Text5", "Text4", "Command1"}) {
    // Shift+Tab walks the same cycle backward, ending on OK again.
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(str(focused()->objectName()), name);
  }
  EXPECT_TRUE(recorder.reports.empty());
}

// With both scales given, any focus move out of Text2 would write the ratio 5.
TEST_F(FormTest, moves_no_focus_when_a_label_image_or_shape_is_clicked) {
  typeInto("Text1", "1000");
  typeInto("Text2", "5000");
  const auto before = fieldTexts(form.get());
  for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                           "Image1", "Image2", "Shape1", "Shape2", "Shape3", "Shape4", "Shape5",
                           "Shape6"}) {
    SCOPED_TRACE(name);
    // Clicks on labels, images and shapes must not take the focus from Text2. Otherwise leaving it
    // would write the ratio and change Text3.
    QTest::mouseClick(control(name), Qt::LeftButton);
    EXPECT_EQ(focused(), field("Text2"));
    EXPECT_EQ(fieldTexts(form.get()), before);
  }
  EXPECT_EQ(backColorOf("Text1"), kWindowBackground);
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(FormTest, runs_the_calculation_on_space_or_enter_while_ok_has_the_focus) {
  struct Row {
    const char* key;
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
    const char* dip;
    double degrees;
  };
  const Row rows[] = {
      {"Space", Qt::Key_Space, Qt::NoModifier, "10", 10},
      {"Return", Qt::Key_Return, Qt::NoModifier, "20", 20},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "30", 30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    typeInto("Text5", row.dip);
    typeInto("Text6", "90");
    typeInto("Text4", "90");
    // Text4 is typed last and comes right after OK in the tab cycle, so one Shift+Tab reaches OK.
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), ok());
    // Space, Return and keypad Enter on the focused OK each calculate, and the focus stays on OK.
    // A dip of d with the other angles at 90 gives d.
    QTest::keyClick(ok(), row.code, row.modifiers);
    expectDegrees(textOf("Text7"), row.degrees);
    EXPECT_EQ(focused(), ok());
  }
  EXPECT_TRUE(recorder.reports.empty());
}

}  // namespace

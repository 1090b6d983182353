/*
 * Checks Form1's built layout against the control table form::kForm1Controls: sizes, overlaps,
 * tooltips, fonts, caption alignment and colours. It also checks app::colorFromValue directly. The
 * FormTest cases run on a fresh shown window whose errors are recorded, so any error left untaken
 * fails the test.
 */
#include <QFontInfo>
#include <QLabel>
#include <QSet>

#include "colors.h"
#include "form/form_description.h"
#include "form_fixture.h"
#include "shape_widget.h"

namespace {

// Orders the two names so a pair gives the same key either way round: ("Shape3", "Shape1") and
// ("Shape1", "Shape3") both give "Shape1+Shape3".
QString pairName(QString a, QString b) { return a < b ? a + "+" + b : b + "+" + a; }

TEST_F(FormTest, has_a_fixed_client_area_of_453_by_223) {
  EXPECT_EQ(form->size(), QSize(453, 223));
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("视倾角计算"));
  for (const int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    // The icon must yield a pixmap of the full requested size at each of 16, 32 and 48.
    EXPECT_EQ(form->windowIcon().pixmap(size, size).size(), QSize(size, size));
  }
}

TEST_F(FormTest, builds_every_control_inside_the_client_area) {
  for (const auto& row : form::kForm1Controls) {
    SCOPED_TRACE(row.name);
    QWidget* widget = control(row.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(form->rect().contains(widget->geometry()));
    EXPECT_TRUE(widget->isVisible());
  }
}

TEST_F(FormTest, keeps_the_drawn_sizes_of_lines_frame_and_pictures) {
  const struct {
    const char* name;
    QSize size;
  } cases[] = {
      {"Shape1", {81, 2}},  {"Shape5", {81, 2}},  {"Shape4", {81, 2}}, {"Shape3", {2, 102}},
      {"Shape6", {33, 4}},  {"Shape2", {137, 121}}, {"Image1", {50, 33}}, {"Image2", {50, 33}},
      {"Text3", {33, 25}},  {"Label1", {80, 16}},  {"Label3", {64, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(control(c.name)->size(), c.size);
  }
  // The picture is stretched to its box, not kept in proportion.
  EXPECT_EQ(qobject_cast<QLabel*>(control("Image1"))->pixmap().size(), QSize(50, 33));
}

TEST_F(FormTest, overlaps_no_controls_but_the_joints_of_the_diagram) {
  const QSet<QString> allowed = {
      pairName("Shape1", "Shape3"), pairName("Shape4", "Shape3"), pairName("Shape5", "Shape3"),
      pairName("Shape6", "Shape3"), pairName("Shape6", "Shape5"), pairName("Shape6", "Shape2"),
      pairName("Shape2", "Label7"), pairName("Shape2", "Text7"),  pairName("Shape2", "Text8")};
  QSet<QString> found;
  for (const auto& a : form::kForm1Controls) {
    for (const auto& b : form::kForm1Controls) {
      // Comparing ids visits each unordered pair once and never pairs a control with itself.
      if (a.id < b.id && control(a.name)->geometry().intersects(control(b.name)->geometry()))
        found.insert(pairName(a.name, b.name));
    }
  }
  // Subtracting the allowed joints leaves only unexpected overlaps, and the failure message lists
  // them.
  EXPECT_TRUE(found.subtract(allowed).isEmpty()) << found.values().join(", ").toStdString();
}

TEST_F(FormTest, shows_tooltips_on_the_two_pictures_only) {
  for (const auto& row : form::kForm1Controls) {
    SCOPED_TRACE(row.name);
    const QString name = QString::fromLatin1(row.name);
    // Every control other than the two pictures must have an empty tooltip.
    const QString expected = name == "Image1" ? QString::fromUtf8("横纵比例可以不输而直接输纵横比")
                             : name == "Image2" ? QString::fromUtf8("格式请按示例或以度为单位输入")
                                                : QString();
    EXPECT_EQ(control(row.name)->toolTip(), expected);
  }
}

TEST_F(FormTest, writes_captions_in_a_song_face_of_twelve_points) {
  // Any of these families passes, since QFontInfo reports whichever face the system actually
  // resolved.
  const QStringList songFaces = {"SimSun", "NSimSun", "AR PL SungtiL GB", "AR PL UMing CN",
                                 "Noto Serif CJK SC"};
  for (const char* name : {"Label1", "Label4", "Label7", "Text4", "Text7", "Command1"}) {
    SCOPED_TRACE(name);
    const QFontInfo info(control(name)->font());
    EXPECT_TRUE(songFaces.contains(info.family())) << info.family().toStdString();
    // Twelve points at 96 dots per inch are 16 pixels.
    EXPECT_EQ(info.pixelSize(), 16);
  }
  const QFontMetrics metrics(control("Label1")->font());
  // Exact advances are checked only for this face, since widths differ between faces. The 80 and
  // 64 match the widths of Label1 and Label3 in the size test.
  if (QFontInfo(control("Label1")->font()).family() == "AR PL SungtiL GB") {
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("纵向比例1:")), 80);
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("横纵比1:")), 64);
  }
}

TEST_F(FormTest, lines_up_the_captions_and_aligns_them_as_described) {
  for (const char* name : {"Label4", "Label5", "Label6"}) {
    SCOPED_TRACE(name);
    // QRect::right() is left + width - 1, so adding one gives the caption's right edge.
    EXPECT_EQ(control(name)->geometry().right() + 1, 81);  // 1215 twips
    EXPECT_TRUE(qobject_cast<QLabel*>(control(name))->alignment() & Qt::AlignRight);
  }
  EXPECT_TRUE(qobject_cast<QLabel*>(control("Label7"))->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(qobject_cast<QLabel*>(control("Label4"))->buddy(), control("Text4"));
}

TEST_F(FormTest, colours_the_scale_fields_and_the_red_lines) {
  const QPalette palette = form->palette();
  for (const char* name : {"Text1", "Text2"}) {
    SCOPED_TRACE(name);
    // The BackColor property holds the raw value, and the shown base colour is that value turned
    // into a colour through the form's palette.
    EXPECT_EQ(backColorOf(name), form::kScrollBarColor);
    EXPECT_EQ(field(name)->palette().color(QPalette::Base),
              app::colorFromValue(form::kScrollBarColor, palette));
  }
  EXPECT_EQ(backColorOf("Text3"), form::kWindowBackgroundColor);
  auto* vertical = qobject_cast<app::ShapeWidget*>(control("Shape3"));
  EXPECT_EQ(vertical->borderColor(), QColor(255, 0, 0));
  auto* bar = qobject_cast<app::ShapeWidget*>(control("Shape6"));
  EXPECT_EQ(bar->fillColor(), QColor(255, 0, 0));
  EXPECT_EQ(bar->fillStyle(), form::FillStyle::Solid);
}

// Found by the random-event run: a scale field entered kept showing the scroll-bar grey.
TEST_F(FormTest, shows_the_colour_that_each_scale_field_back_color_names) {
  const QPalette palette = form->palette();
  const auto shown = [&](const char* name) { return field(name)->palette().color(QPalette::Base); };
  // Entering Text1 by mouse gives it the window-background colour, while Text2 keeps the
  // scroll-bar colour.
  clickIn("Text1");
  EXPECT_EQ(shown("Text1"), app::colorFromValue(form::kWindowBackgroundColor, palette));
  EXPECT_EQ(shown("Text2"), app::colorFromValue(form::kScrollBarColor, palette));
  // Moving to Text3 turns both scale fields to the button-face colour.
  clickIn("Text3");
  EXPECT_EQ(shown("Text1"), app::colorFromValue(form::kButtonFaceColor, palette));
  EXPECT_EQ(shown("Text2"), app::colorFromValue(form::kButtonFaceColor, palette));
  clickIn("Text2");
  EXPECT_EQ(shown("Text2"), app::colorFromValue(form::kWindowBackgroundColor, palette));
}

TEST(Colors, turns_values_into_system_or_plain_colours) {
  QPalette palette;
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Button, QColor(200, 200, 200));
  // A value with the high bit set takes its colour from a palette role: 0x80000005 gives Base and
  // 0x8000000F gives Button.
  EXPECT_EQ(app::colorFromValue(0x80000005u, palette), QColor(Qt::white));
  EXPECT_EQ(app::colorFromValue(0x8000000Fu, palette), QColor(200, 200, 200));
  EXPECT_EQ(app::colorFromValue(0x80000000u, palette), QColor(227, 227, 227));
  EXPECT_EQ(app::colorFromValue(0x000000FFu, palette), QColor(255, 0, 0));
  // A value without the high bit reads its bytes low first as red, green and blue: 0x00804020
  // gives red 0x20, green 0x40 and blue 0x80.
  EXPECT_EQ(app::colorFromValue(0x00804020u, palette), QColor(0x20, 0x40, 0x80));
}

}  // namespace

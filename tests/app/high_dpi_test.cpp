// The window on a screen scaled by two: the same layout in device-independent pixels,
// drawn at twice the device pixels. Its own program, since the scale factor is read once,
// when the application starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include "form1.h"
#include "form/form_description.h"

namespace {

constexpr int kScale = 2;

class HighDpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  // Where a twips edge lands in device pixels.
  static int device(int twips) {
    return kScale * ((twips + form::kTwipsPerPixel / 2) / form::kTwipsPerPixel);
  }
  app::Form1 form;
};

TEST_F(HighDpiTest, draws_the_window_at_906_by_446_device_pixels) {
  ASSERT_EQ(form.devicePixelRatio(), kScale);
  EXPECT_EQ(form.size(), QSize(453, 223));
  const QPixmap shot = form.grab();
  EXPECT_EQ(shot.devicePixelRatio(), kScale);
  EXPECT_EQ(shot.size(), QSize(906, 446));
}

TEST_F(HighDpiTest, decodes_the_pictures_at_device_pixels_so_they_stay_sharp) {
  for (const char* name : {"Image1", "Image2"}) {
    SCOPED_TRACE(name);
    const QPixmap picture = form.findChild<QLabel*>(name)->pixmap();
    EXPECT_EQ(picture.size(), QSize(100, 66));
    EXPECT_EQ(picture.devicePixelRatio(), kScale);
  }
}

// The red lines are the diagram's joints; sampling them in the grab shows the drawing
// itself scaled, not only the geometry.
TEST_F(HighDpiTest, paints_the_red_lines_at_their_scaled_places) {
  const QImage shot = form.grab().toImage();
  const struct {
    const char* what;
    QPoint at;  // device pixels
    bool red;
  } samples[] = {
      {"Shape3, the vertical line", {device(4080) + 1, device(1500)}, true},
      {"Shape3, its right device column", {device(4110) - 1, device(1500)}, true},
      {"Shape6, the bar into the frame", {device(4400), device(1935)}, true},
      {"just left of Shape3", {device(4080) - 1, device(1500)}, false},
      {"just right of Shape3", {device(4110), device(1500)}, false},
  };
  for (const auto& s : samples) {
    SCOPED_TRACE(s.what);
    const QColor color = shot.pixelColor(s.at);
    EXPECT_EQ(color == QColor(Qt::red), s.red) << color.name().toStdString();
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The baseline of the start-up benchmark: the least a Qt program with Form1's window
// can do. A bare window of Form1's size (453 x 223 pixels) holding one label in Form1's
// font (the face 宋体 with the program's substitutions, 16 pixels) and nothing else.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "fonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  app::installFontSubstitutions();
  QWidget window;
  window.setFixedSize(453, 223);
  QFont face(QStringLiteral("宋体"));
  face.setPixelSize(16);
  window.setFont(face);
  QLabel label(QStringLiteral("纵向比例1:"), &window);
  label.move(16, 27);
  window.show();
  return application.exec();
}

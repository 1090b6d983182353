#include "shape_widget.h"

#include <QPainter>

namespace app {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // A click on a line must not move the focus or reach anything of the shape's.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setBorderColor(const QColor& color) {
  borderColor_ = color;
  update();
}

void ShapeWidget::setFillColor(const QColor& color) {
  fillColor_ = color;
  update();
}

void ShapeWidget::setFillStyle(form::FillStyle style) {
  fillStyle_ = style;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRect r = rect();
  // Filled rects rather than a pen: their pixels are exact, with no half-pixel
  // offsets, so a shape two pixels thick comes out as a solid line.
  if (fillStyle_ == form::FillStyle::Solid) {
    painter.fillRect(r.adjusted(1, 1, -1, -1), fillColor_);
  }
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), borderColor_);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), borderColor_);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), borderColor_);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), borderColor_);
}

}  // namespace app

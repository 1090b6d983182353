#pragma once
// A rectangle shape drawn on the window: a one-pixel outline in the border colour
// around the widget's whole rect, and with form::FillStyle::Solid the inside filled with the
// fill colour. It never takes the focus and lets mouse clicks pass through.
#include <QColor>
#include <QWidget>

#include "form/form_description.h"

namespace app {

class ShapeWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ShapeWidget(QWidget* parent = nullptr);

  QColor borderColor() const { return borderColor_; }
  QColor fillColor() const { return fillColor_; }
  form::FillStyle fillStyle() const { return fillStyle_; }

  void setBorderColor(const QColor& color);
  void setFillColor(const QColor& color);
  void setFillStyle(form::FillStyle style);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor borderColor_{Qt::black};
  QColor fillColor_{Qt::black};
  form::FillStyle fillStyle_ = form::FillStyle::Transparent;
};

}  // namespace app

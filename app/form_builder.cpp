#include "form_builder.h"

#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <future>
#include <limits>
#include <map>
#include <utility>

#include "colors.h"
#include "shape_widget.h"

namespace app {
namespace {

// An asset the description names, from the program's resources.
QString asset(const char* file) { return QStringLiteral(":/assets/") + QLatin1String(file); }

QString qtext(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

// Edges are rounded on their own, so that controls that meet in twips meet in pixels.
QRect pixelRect(const form::ControlDescription& d) {
  const auto px = [](int twips) { return (twips + form::kTwipsPerPixel / 2) / form::kTwipsPerPixel; };
  const form::TwipsRect& b = d.bounds;
  return QRect(QPoint(px(b.left), px(b.top)),
               QPoint(px(b.left + b.width) - 1, px(b.top + b.height) - 1));
}

Qt::Alignment qtAlignment(form::Alignment alignment) {
  switch (alignment) {
    case form::Alignment::Right: return Qt::AlignRight;
    case form::Alignment::Centre: return Qt::AlignHCenter;
    case form::Alignment::Left: break;
  }
  return Qt::AlignLeft;
}

QWidget* makeControl(const form::ControlDescription& d, QWidget* parent) {
  switch (d.kind) {
    case form::ControlKind::CommandButton: {
      auto* button = new QPushButton(qtext(d.caption), parent);
      button->setAutoDefault(false);
      return button;
    }
    case form::ControlKind::TextBox: {
      auto* box = new QLineEdit(qtext(d.caption), parent);
      box->setAlignment(qtAlignment(d.alignment) | Qt::AlignVCenter);
      box->setMaxLength(std::numeric_limits<int>::max());  // Qt would cut a paste at 32767
      box->setProperty(kBackColorProperty, d.backColor);
      QPalette palette = box->palette();
      palette.setColor(QPalette::Base, colorFromValue(d.backColor, palette));
      box->setPalette(palette);
      return box;
    }
    case form::ControlKind::Label: {
      auto* label = new QLabel(qtext(d.caption), parent);
      label->setAlignment(qtAlignment(d.alignment) | Qt::AlignTop);
      return label;
    }
    case form::ControlKind::Image: {
      // The picture itself comes from decodePictures.
      auto* image = new QLabel(parent);
      image->setScaledContents(d.stretch);
      image->setToolTip(qtext(d.toolTip));
      return image;
    }
    case form::ControlKind::Shape: {
      auto* shape = new ShapeWidget(parent);
      shape->setBorderColor(colorFromValue(d.borderColor, parent->palette()));
      shape->setFillColor(colorFromValue(d.fillColor, parent->palette()));
      shape->setFillStyle(d.fillStyle);
      return shape;
    }
  }
  return nullptr;
}

// Each image's picture, decoded straight to the size of its box in device pixels: that
// is the stretch, sharp on a scaled screen, and far cheaper than 800 x 600.
std::vector<std::pair<const char*, QImage>> decodePictures(
    std::span<const form::ControlDescription> controls, qreal devicePixelRatio) {
  std::vector<std::pair<const char*, QImage>> pictures;
  for (const auto& row : controls) {
    if (row.kind != form::ControlKind::Image) continue;
    QImageReader reader(asset(row.picture));
    reader.setScaledSize(pixelRect(row).size() * devicePixelRatio);
    QImage picture = reader.read();
    picture.setDevicePixelRatio(devicePixelRatio);
    pictures.emplace_back(row.name, std::move(picture));
  }
  return pictures;
}

}  // namespace

std::vector<QWidget*> buildForm(QWidget& window, const form::FormDescription& description,
                                std::span<const form::ControlDescription> controls) {
  // The JPEGs decode on a worker thread while the window's icon, controls and fonts are
  // made, the longest steps of start-up; they are set before this returns.
  auto pictures = std::async(std::launch::async | std::launch::deferred, decodePictures,
                             controls, window.devicePixelRatioF());
  window.setObjectName(QString::fromLatin1(description.name));
  window.setWindowTitle(qtext(description.caption));
  QIcon icon;
  for (const char* file : description.icons) icon.addFile(asset(file));
  window.setWindowIcon(icon);
  window.setFixedSize(description.clientWidth / form::kTwipsPerPixel,
                    description.clientHeight / form::kTwipsPerPixel);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, colorFromValue(description.backColor, palette));
  window.setPalette(palette);
  QFont face(qtext(description.fontFace));
  face.setPixelSize(description.fontPixelSize);
  face.setWeight(QFont::Normal);
  window.setFont(face);

  std::vector<QWidget*> built(controls.size());
  std::map<int, QWidget*> focusOrder;
  std::map<QString, QWidget*> byName;
  // Built from the last row up, so that the earlier rows lie on top where they meet.
  for (std::size_t i = controls.size(); i-- > 0;) {
    const form::ControlDescription& row = controls[i];
    QWidget* control = makeControl(row, &window);
    control->setObjectName(QString::fromLatin1(row.name));
    control->setGeometry(pixelRect(row));
    control->setAccessibleName(qtext(row.accessibleName));
    control->setAccessibleDescription(qtext(row.accessibleDescription));
    byName[control->objectName()] = control;
    built[i] = control;
    if (row.kind == form::ControlKind::TextBox || row.kind == form::ControlKind::CommandButton)
      focusOrder[row.tabIndex] = control;
    else
      control->setFocusPolicy(Qt::NoFocus);
  }
  // A field is named by the caption of the label that names it, so it says what it is
  // as the user sees it.
  for (const auto& row : controls) {
    if (!row.buddy) continue;
    QWidget* field = byName[QString::fromLatin1(row.buddy)];
    static_cast<QLabel*>(byName[QString::fromLatin1(row.name)])->setBuddy(field);
    if (field->accessibleName().isEmpty()) field->setAccessibleName(qtext(row.caption));
  }
  for (const auto& [name, picture] : pictures.get())
    static_cast<QLabel*>(byName[QString::fromLatin1(name)])->setPixmap(QPixmap::fromImage(picture));

  QWidget* previous = nullptr;
  for (const auto& [tabIndex, control] : focusOrder) {
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
  if (!focusOrder.empty()) focusOrder.begin()->second->setFocus(Qt::OtherFocusReason);
  return built;
}

}  // namespace app

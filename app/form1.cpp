#include "form1.h"

#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>
#include <future>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "angle/calculation.h"
#include "angle/module1.h"
#include "angle/section.h"
#include "colors.h"
#include "fonts.h"
#include "form_description.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "shape_widget.h"

namespace app {
namespace {

QString qtext(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

// Edges are rounded on their own, so that controls that meet in twips meet in pixels.
QRect pixelRect(const ControlDescription& d) {
  const auto px = [](int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; };
  return QRect(QPoint(px(d.left), px(d.top)),
               QPoint(px(d.left + d.width) - 1, px(d.top + d.height) - 1));
}

Qt::Alignment qtAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Left: break;
  }
  return Qt::AlignLeft;
}

QWidget* makeControl(const ControlDescription& d, QWidget* parent) {
  switch (d.kind) {
    case ControlKind::CommandButton: {
      auto* button = new QPushButton(qtext(d.caption), parent);
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::TextBox: {
      auto* box = new QLineEdit(qtext(d.caption), parent);
      box->setAlignment(qtAlignment(d.alignment) | Qt::AlignVCenter);
      box->setMaxLength(std::numeric_limits<int>::max());  // Qt would cut a paste at 32767
      box->setProperty(kBackColorProperty, d.backColor);
      QPalette palette = box->palette();
      palette.setColor(QPalette::Base, colorFromValue(d.backColor, palette));
      box->setPalette(palette);
      return box;
    }
    case ControlKind::Label: {
      // The stored size is already the one AutoSize gave the caption in this face.
      auto* label = new QLabel(qtext(d.caption), parent);
      label->setAlignment(qtAlignment(d.alignment) | Qt::AlignTop);
      return label;
    }
    case ControlKind::Image: {
      // The picture itself comes from decodePictures, set by build.
      auto* image = new QLabel(parent);
      image->setScaledContents(d.stretch);
      image->setToolTip(qtext(d.toolTip));
      return image;
    }
    case ControlKind::Shape: {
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
std::vector<std::pair<const char*, QImage>> decodePictures(qreal devicePixelRatio) {
  std::vector<std::pair<const char*, QImage>> pictures;
  for (const auto& row : kForm1Controls) {
    if (row.kind != ControlKind::Image) continue;
    QImageReader reader(QString::fromLatin1(row.picture));
    reader.setScaledSize(pixelRect(row).size() * devicePixelRatio);
    QImage picture = reader.read();
    picture.setDevicePixelRatio(devicePixelRatio);
    pictures.emplace_back(row.name, std::move(picture));
  }
  return pictures;
}

// Sets a field aside while an error from its text unwinds, for the report to name it.
// The field is asked for only then, so it may depend on how far the step got.
template <typename Field>
class Blame {
 public:
  Blame(QLineEdit*& blamed, Field field)
      : blamed_(blamed), field_(field), unwinding_(std::uncaught_exceptions()) {}
  ~Blame() {
    if (std::uncaught_exceptions() > unwinding_ && blamed_ == nullptr) blamed_ = field_();
  }
  Blame(const Blame&) = delete;
  Blame& operator=(const Blame&) = delete;

 private:
  QLineEdit*& blamed_;
  Field field_;
  int unwinding_;
};

}  // namespace

template <typename Step>
auto Form1::blaming(QLineEdit* field, Step step) {
  const Blame blame(blamed_, [field] { return field; });
  return step();
}

Form1::Form1(ErrorReporter* reporter, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint),
      ownReporter_(reporter ? nullptr : std::make_unique<MessageBoxReporter>(this)),
      reporter_(reporter ? reporter : ownReporter_.get()) {
  installFontSubstitutions();
  build();
}

// Children outlive this class's members while QWidget's destructor deletes them, and the
// focus moving among them then must not reach the handlers.
Form1::~Form1() {
  for (const auto& [field, handlers] : fieldHandlers_) field->removeEventFilter(this);
  Command1->removeEventFilter(this);
  Text7->removeEventFilter(this);
  Text8->removeEventFilter(this);
  disconnect(Text7, nullptr, this, nullptr);
}

void Form1::build() {
  // The two JPEGs decode on a worker thread while the window's icon, controls and fonts
  // are made, the longest steps of start-up; build sets them before it returns.
  auto pictures =
      std::async(std::launch::async | std::launch::deferred, decodePictures, devicePixelRatioF());
  setObjectName(QString::fromLatin1(kForm1.name));
  setWindowTitle(qtext(kForm1.caption));
  QIcon icon;
  for (const char* file : kForm1.icons) icon.addFile(QString::fromLatin1(file));
  setWindowIcon(icon);
  setFixedSize(kForm1.clientWidth / kTwipsPerPixel, kForm1.clientHeight / kTwipsPerPixel);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colorFromValue(kForm1.backColor, palette));
  setPalette(palette);
  QFont face(qtext(kForm1.fontFace));
  face.setPixelSize(kForm1.fontPixelSize);
  face.setWeight(QFont::Normal);
  setFont(face);

  std::map<int, QWidget*> focusOrder;
  std::map<QString, QWidget*> byName;
  // Built from the last row up, so that the earlier rows lie on top where they meet.
  for (auto row = kForm1Controls.rbegin(); row != kForm1Controls.rend(); ++row) {
    QWidget* control = makeControl(*row, this);
    control->setObjectName(QString::fromLatin1(row->name));
    control->setGeometry(pixelRect(*row));
    control->setAccessibleName(qtext(row->accessibleName));
    control->setAccessibleDescription(qtext(row->accessibleDescription));
    byName[control->objectName()] = control;
    if (row->kind == ControlKind::TextBox || row->kind == ControlKind::CommandButton) {
      focusOrder[row->tabIndex] = control;
      control->installEventFilter(this);
    } else {
      control->setFocusPolicy(Qt::NoFocus);
    }
  }
  for (const auto& row : kForm1Controls) {
    if (row.buddy) static_cast<QLabel*>(byName[row.name])->setBuddy(byName[row.buddy]);
  }
  for (const auto& [name, picture] : pictures.get())
    static_cast<QLabel*>(byName[QString::fromLatin1(name)])->setPixmap(QPixmap::fromImage(picture));

  const auto field = [&](const char* name) { return static_cast<QLineEdit*>(byName[name]); };
  Command1 = static_cast<QPushButton*>(byName["Command1"]);
  Text1 = field("Text1");
  Text2 = field("Text2");
  Text3 = field("Text3");
  Text4 = field("Text4");
  Text5 = field("Text5");
  Text6 = field("Text6");
  Text7 = field("Text7");
  Text8 = field("Text8");

  QWidget* previous = nullptr;
  for (const auto& [tabIndex, control] : focusOrder) {
    if (previous) setTabOrder(previous, control);
    previous = control;
  }
  connectEvents();
  focusOrder.begin()->second->setFocus(Qt::OtherFocusReason);
}

// ---- Handlers: each does its steps in order, through the control properties.

void Form1::Command1_Click() {
  if (rt::isEmpty(text(Text3))) setText(Text3, u"1");
  const angle::CalculationTexts texts{text(Text3), text(Text4), text(Text5), text(Text6)};
  angle::Input culprit = angle::Input::None;
  const angle::CalculationResult result = [&] {
    const Blame blame(blamed_, [&] { return fieldOf(culprit); });
    return angle::calculate(texts, &culprit);
  }();
  setText(Text7, result.degrees);
}

QLineEdit* Form1::fieldOf(angle::Input input) const {
  switch (input) {
    case angle::Input::Ratio: return Text3;
    case angle::Input::DipDirection: return Text4;
    case angle::Input::Dip: return Text5;
    case angle::Input::Section: return Text6;
    case angle::Input::HorizontalScale: return Text2;
    case angle::Input::VerticalScale: return Text1;
    case angle::Input::None: break;
  }
  return nullptr;
}

void Form1::Text7_Change() {
  const double x = numberIn(Text7);
  setText(Text8, rt::variantToText(Module1::DegreesToDms(x)));
}

void Form1::Text4_Click() { setText(Text4, u""); }
void Form1::Text5_Click() { setText(Text5, u""); }
void Form1::Text6_Click() { setText(Text6, u""); }
void Form1::Text4_GotFocus() { setText(Text4, u""); }
void Form1::Text5_GotFocus() { setText(Text5, u""); }
void Form1::Text6_GotFocus() { setText(Text6, u""); }
void Form1::Text4_KeyPress(std::int16_t& KeyAscii) { pressOnEnter(KeyAscii); }
void Form1::Text5_KeyPress(std::int16_t& KeyAscii) { pressOnEnter(KeyAscii); }
void Form1::Text6_KeyPress(std::int16_t& KeyAscii) { pressOnEnter(KeyAscii); }
void Form1::Text3_KeyPress(std::int16_t& KeyAscii) { pressOnEnter(KeyAscii); }

void Form1::Text1_GotFocus() { scaleGotFocus(Text1); }
void Form1::Text2_GotFocus() { scaleGotFocus(Text2); }
void Form1::Text1_KeyPress(std::int16_t& KeyAscii) { scaleKeyPress(KeyAscii, Text2); }
void Form1::Text2_KeyPress(std::int16_t& KeyAscii) { scaleKeyPress(KeyAscii, Text1); }
void Form1::Text1_LostFocus() { computeRatioIfBothScales(); }
void Form1::Text2_LostFocus() { computeRatioIfBothScales(); }

void Form1::Text3_GotFocus() {
  setText(Text1, u"");
  setText(Text2, u"");
  setBackColor(Text1, kButtonFaceColor);
  setBackColor(Text2, kButtonFaceColor);
  setText(Text3, u"");
}

void Form1::Text3_LostFocus() {
  if (rt::isEmpty(text(Text3))) setText(Text3, u"1");
}

void Form1::pressOnEnter(std::int16_t KeyAscii) {
  if (KeyAscii == 13) setValue(Command1, true);
}

void Form1::scaleGotFocus(QLineEdit* field) {
  setBackColor(field, kWindowBackgroundColor);
  setText(field, u"");
}

void Form1::scaleKeyPress(std::int16_t KeyAscii, QLineEdit* other) {
  if (KeyAscii != 13) return;
  if (rt::isEmpty(text(other))) return;
  computeRatio();
  setValue(Command1, true);
}

void Form1::computeRatioIfBothScales() {
  const bool verticalEmpty = rt::isEmpty(text(Text1));
  const bool horizontalEmpty = rt::isEmpty(text(Text2));
  if (!verticalEmpty && !horizontalEmpty) computeRatio();
}

void Form1::computeRatio() {
  const rt::Text vertical = text(Text1);
  const rt::Text horizontal = text(Text2);
  angle::Input culprit = angle::Input::None;
  const float ratio = [&] {
    const Blame blame(blamed_, [&] { return fieldOf(culprit); });
    return angle::scaleRatio(horizontal, vertical, &culprit);
  }();
  setText(Text3, rt::singleToText(ratio));
}

// ---- Control properties

rt::Text Form1::text(QLineEdit* field) {
  if (!field) rt::raise(rt::ErrorKind::PropertyAccess);
  rt::Text value = field->text().toStdU16String();
  rt::clearFloatFlags();
  return value;
}

void Form1::setText(QLineEdit* field, const rt::Text& value) {
  if (!field) rt::raise(rt::ErrorKind::PropertyAccess);
  field->setText(QString::fromStdU16String(value));
  // Written text counts as a change even when it is the same, so the angle text always
  // follows the number shown.
  if (field == Text7) Text7_Change();
  rt::clearFloatFlags();
}

void Form1::setBackColor(QLineEdit* field, std::uint32_t value) {
  if (!field) rt::raise(rt::ErrorKind::PropertyAccess);
  field->setProperty(kBackColorProperty, value);
  QPalette palette = field->palette();
  // System colours from the window's palette: the field's own Base is its old colour.
  palette.setColor(QPalette::Base, colorFromValue(value, this->palette()));
  field->setPalette(palette);
  rt::clearFloatFlags();
}

void Form1::setValue(QPushButton* button, bool value) {
  if (!button) rt::raise(rt::ErrorKind::PropertyAccess);
  if (value && button == Command1) Command1_Click();
  rt::clearFloatFlags();
}

// ---- Conversions that name their field

double Form1::numberIn(QLineEdit* field) {
  return blaming(field, [&] { return rt::textToDouble(text(field)); });
}

}  // namespace app

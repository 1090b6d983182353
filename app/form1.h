#pragma once
// Form1, the calculator window: built from its description table, its handlers joined to
// Module1, and one dispatch point that turns Qt's events into the handlers and a runtime
// error into a report. The handlers keep the names a reader of this program looks for.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "angle/calculation.h"
#include "error_reporter.h"
#include "runtime/text.h"

class QLineEdit;
class QPushButton;

namespace app {

class Form1 : public QWidget {
  Q_OBJECT

 public:
  // Errors go to reporter, or to message boxes when it is null. The reporter must
  // outlive the window.
  explicit Form1(ErrorReporter* reporter = nullptr, QWidget* parent = nullptr);
  ~Form1() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Build
  void build();

  // Handlers
  void Command1_Click();
  void Text1_GotFocus();
  void Text1_KeyPress(std::int16_t& KeyAscii);
  void Text1_LostFocus();
  void Text2_GotFocus();
  void Text2_KeyPress(std::int16_t& KeyAscii);
  void Text2_LostFocus();
  void Text3_GotFocus();
  void Text3_KeyPress(std::int16_t& KeyAscii);
  void Text3_LostFocus();
  void Text4_Click();
  void Text4_GotFocus();
  void Text4_KeyPress(std::int16_t& KeyAscii);
  void Text5_Click();
  void Text5_GotFocus();
  void Text5_KeyPress(std::int16_t& KeyAscii);
  void Text6_Click();
  void Text6_GotFocus();
  void Text6_KeyPress(std::int16_t& KeyAscii);
  void Text7_Change();

  // Steps the handlers share
  void computeRatio();
  void computeRatioIfBothScales();
  void scaleGotFocus(QLineEdit* field);
  void scaleKeyPress(std::int16_t KeyAscii, QLineEdit* other);
  void pressOnEnter(std::int16_t KeyAscii);

  // Control properties; each call clears the float flags when it is done.
  rt::Text text(QLineEdit* field);
  void setText(QLineEdit* field, const rt::Text& value);
  void setBackColor(QLineEdit* field, std::uint32_t value);
  void setValue(QPushButton* button, bool value);

  // Conversions of a field's text; an error they raise names the field.
  double numberIn(QLineEdit* field);
  template <typename Step>
  auto blaming(QLineEdit* field, Step step);
  // The field that holds a calculation's input; null for none.
  QLineEdit* fieldOf(angle::Input input) const;

  // Dispatch
  void connectEvents();
  template <typename Handler>
  void dispatch(Handler handler);
  bool dispatchFocus(QObject* watched, QEvent* event);
  bool dispatchMouse(QObject* watched, QEvent* event);
  bool dispatchKey(QObject* watched, QEvent* event);
  ErrorReport reportFor(const class rt::Error& error) const;

  // The handlers each text box has; a null entry is an event it does not handle.
  struct FieldHandlers {
    void (Form1::*gotFocus)() = nullptr;
    void (Form1::*lostFocus)() = nullptr;
    void (Form1::*click)() = nullptr;
    void (Form1::*keyPress)(std::int16_t&) = nullptr;
  };
  const FieldHandlers* handlersOf(QObject* control) const;

  QPushButton* Command1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text8 = nullptr;

  std::vector<std::pair<QObject*, FieldHandlers>> fieldHandlers_;
  std::unique_ptr<ErrorReporter> ownReporter_;
  ErrorReporter* reporter_;
  QLineEdit* blamed_ = nullptr;   // the field whose text raised the error being unwound
  QObject* pressedIn_ = nullptr;  // the field a left mouse press started in
};

// The property that holds a text box's 32-bit BackColor value, for anyone who needs
// the value rather than the colour shown.
inline constexpr char kBackColorProperty[] = "backColorValue";

}  // namespace app

#pragma once
// Form1, the calculator window: built from its description table, its handlers joined to
// Module1, and one dispatch point that turns Qt's events into the handlers and a runtime
// error into a report. The handlers keep the names a reader of this program looks for.
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "angle/calculation.h"
#include "error_reporter.h"
#include "runtime/text.h"

namespace app {

class Form1 : public QWidget {
  Q_OBJECT
  // The controls the handlers use, each set to the built control of its name.
  Q_PROPERTY(QPushButton* Command1 MEMBER Command1)
  Q_PROPERTY(QLineEdit* Text1 MEMBER Text1)
  Q_PROPERTY(QLineEdit* Text2 MEMBER Text2)
  Q_PROPERTY(QLineEdit* Text3 MEMBER Text3)
  Q_PROPERTY(QLineEdit* Text4 MEMBER Text4)
  Q_PROPERTY(QLineEdit* Text5 MEMBER Text5)
  Q_PROPERTY(QLineEdit* Text6 MEMBER Text6)
  Q_PROPERTY(QLineEdit* Text7 MEMBER Text7)
  Q_PROPERTY(QLineEdit* Text8 MEMBER Text8)

 public:
  // Errors go to reporter, or to message boxes when it is null. The reporter must
  // outlive the window.
  explicit Form1(ErrorReporter* reporter = nullptr, QWidget* parent = nullptr);
  ~Form1() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private Q_SLOTS:
  // Handlers, each named <control>_<event>: the control of that name runs it on that
  // event (GotFocus, LostFocus, Click, KeyPress or Change). They are found by their
  // names when the window is built, so declaring one wires it.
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

 private:
  // Steps the handlers share
  void computeRatio();
  void computeRatioIfBothScales();
  void scaleGotFocus(QLineEdit* field);
  void scaleKeyPress(std::int16_t KeyAscii, QLineEdit* other);
  void pressOnEnter(std::int16_t KeyAscii);

  // Control properties. Qt's own work behind them (text layout, palettes, painting) may
  // leave a float flag set, which the next checked step would take for its own error;
  // so each call clears the flags when it is done.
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

  // The handlers a control has, as method indices; -1 for an event it does not handle.
  struct Handlers {
    int gotFocus = -1, lostFocus = -1, click = -1, keyPress = -1, change = -1;
  };

  // Dispatch
  void wireEvents(const std::vector<QWidget*>& controls);
  const Handlers* handlersOf(QObject* control) const;
  void run(int handler, std::int16_t* KeyAscii = nullptr);
  void runChange(QLineEdit* field, int handler);
  // Runs handler, and reports an error it raises; an error from the text of typedIn, a
  // field the user is typing in, marks that field instead.
  template <typename Handler>
  void dispatch(Handler handler, QLineEdit* typedIn = nullptr);
  // The mark of a field whose text does not read: a red tint, and the problem in its
  // tooltip and accessible description. It takes no focus and no key.
  void markUnreadable(QLineEdit* field, const ErrorReport& report);
  void unmark(QLineEdit* field);
  bool dispatchFocus(QObject* watched, QEvent* event);
  bool dispatchMouse(QObject* watched, QEvent* event);
  bool dispatchKey(QObject* watched, QEvent* event);
  ErrorReport reportFor(const class rt::Error& error) const;

  QPushButton* Command1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text8 = nullptr;

  std::vector<std::pair<QObject*, Handlers>> handlers_;
  std::unique_ptr<ErrorReporter> ownReporter_;
  ErrorReporter* reporter_;
  // What the error being unwound is blamed on: a field, or else a calculation's input.
  QLineEdit* blamed_ = nullptr;
  angle::Input culprit_ = angle::Input::None;
  QObject* pressedIn_ = nullptr;  // the field a left mouse press started in
  bool writing_ = false;          // setText is emptying a field: that edit is not the user's
};

}  // namespace app

// A long run of random real events against Form1: keys typed into whatever has the focus,
// clicks anywhere on any control, clicks on OK. After each event the window must still
// be alive and keep its invariants. APPARENT_DIP_SEED and APPARENT_DIP_EVENTS choose
// another seed and count; a failure prints the seed and the event number.
#include <QInputMethodEvent>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "angle/calculation.h"
#include "angle/module1.h"
#include "angle/section.h"
#include "colors.h"
#include "form/form_description.h"
#include "form_fixture.h"
#include "runtime/convert.h"
#include "runtime/float_check.h"
#include "runtime/variant.h"

namespace {

using rt::ErrorKind;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// Characters a geologist's keyboard and input method give: signs, point and exponent,
// the letters d and D, the marks in every accepted form, the degree sign, full-width
// digits, and Chinese characters. Digits are drawn apart, more often.
const QString kCharacters = QString::fromUtf8(
    "+-.Ee dD'\"\u2019\u2018\u2032\uFF07\u201D\u201C\u2033\uFF02\uFF44\uFF24\u00B0"
    "\uFF10\uFF11\uFF13\uFF15\uFF19\uFF0E\uFF0D岩层倾角视横纵比");

const char* const kWords[] = {
    "30d15'20\"", "120", "45", "90", "30", "0", "-30d15'", "12d30'15\"", "200d", "60",
    "３０ｄ１５’２０”", "30ｄ15′", "1000", "5000", "3000", "2.5", "0.5", "1E+30", "1E-10",
    "1E+400", "   ", "d15'", "30°15'20\"", "15'30d", "-7.123", "89.99999", "1.797E+308"};

// A key as a keyboard sends it: digits and d with their key codes, D with Shift, the
// rest as text alone, as an input method or a compose key gives it.
void typeCharacter(QWidget* target, QChar c) {
  if (c.isDigit() && c.unicode() < 0x80) {
    QTest::keyClick(target, static_cast<char>(c.unicode()));
  } else if (c == u'd' || c == u'D') {
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_D, QString(c),
                        c == u'D' ? Qt::ShiftModifier : Qt::NoModifier);
  } else {
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

rt::Text toText(const QString& s) { return s.toStdU16String(); }
QString toQString(const rt::Text& s) { return QString::fromStdU16String(s); }

// An error as the window reports it: its kind, the field it names and that field's text.
struct Blame {
  ErrorKind kind;
  QString field, text;
  bool operator==(const Blame&) const = default;
};

std::string describe(const Blame& b) {
  return std::string(rt::errorKindName(b.kind)) + " naming \"" + b.field.toStdString() +
         "\" with \"" + b.text.left(40).toStdString() + "\"";
}

// The field that holds a calculation's input, as reports name it; "" for none.
QString fieldOf(angle::Input input) {
  switch (input) {
    case angle::Input::Ratio: return "Text3";
    case angle::Input::DipDirection: return "Text4";
    case angle::Input::Dip: return "Text5";
    case angle::Input::Section: return "Text6";
    case angle::Input::HorizontalScale: return "Text2";
    case angle::Input::VerticalScale: return "Text1";
    case angle::Input::None: break;
  }
  return {};
}

// What the handlers' conversions give, from the library the window calls: the text a
// handler writes, or the error it reports.
struct Outcome {
  QString text;
  std::optional<Blame> error;
};

// The error of a step that blamed culprit, naming the field that holds it and its text.
Outcome failed(const rt::Error& error, angle::Input culprit,
               const std::map<QString, QString>& texts) {
  const QString field = fieldOf(culprit);
  return {{}, Blame{error.kind(), field, field.isEmpty() ? QString() : texts.at(field)}};
}

// The ratio computation from the scales in Text1 and Text2.
Outcome ratioOf(const std::map<QString, QString>& texts) {
  angle::Input culprit = angle::Input::None;
  rt::clearFloatFlags();
  try {
    const float ratio = angle::scaleRatio(toText(texts.at("Text2")), toText(texts.at("Text1")), &culprit);
    return {toQString(rt::singleToText(ratio)), std::nullopt};
  } catch (const rt::Error& error) {
    return failed(error, culprit, texts);
  }
}

// Command1_Click from the texts it reads.
Outcome calculationOf(const std::map<QString, QString>& texts) {
  angle::Input culprit = angle::Input::None;
  rt::clearFloatFlags();
  try {
    const angle::CalculationTexts inputs{toText(texts.at("Text3")), toText(texts.at("Text4")),
                                         toText(texts.at("Text5")), toText(texts.at("Text6"))};
    return {toQString(angle::calculate(inputs, &culprit).degrees), std::nullopt};
  } catch (const rt::Error& error) {
    return failed(error, culprit, texts);
  }
}

// Text7_Change: the written form of the number Text7 shows, or the error reading it.
Outcome writtenFormOf(const QString& text7) {
  rt::clearFloatFlags();
  try {
    return {toQString(rt::variantToText(Module1::DegreesToDms(rt::textToDouble(toText(text7))))),
            std::nullopt};
  } catch (const rt::Error& error) {
    return {{}, Blame{error.kind(), "Text7", text7}};
  }
}

bool documentedKind(ErrorKind kind) {
  return kind == ErrorKind::TypeMismatch || kind == ErrorKind::Overflow ||
         kind == ErrorKind::DivisionByZero || kind == ErrorKind::InvalidOperation ||
         kind == ErrorKind::InvalidArgument || kind == ErrorKind::Undefined ||
         kind == ErrorKind::ZeroScale || kind == ErrorKind::Underflow;
}

bool isScale(const QString& name) { return name == "Text1" || name == "Text2"; }
bool isAngle(const QString& name) { return name == "Text4" || name == "Text5" || name == "Text6"; }

// What the window held before an event, or should hold after it.
struct State {
  std::map<QString, QString> texts;
  std::uint32_t color1 = 0, color2 = 0;
  QString focus;
};

// The event just sent, as the checks need it.
struct Event {
  std::string description;
  bool typing = false;  // a key or input-method text that may edit the focused field
  QString clicked;      // the control under a click ("" for the window itself)
  bool enter = false;   // Return or Enter in the focused control
  int okPresses = 0;    // clicks of OK, by mouse, Space or Enter
};

class RandomEvents : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    QObject::connect(ok(), &QPushButton::clicked, form.get(), [this] { ++okClicks; });
    otherWindow.resize(100, 100);
    otherWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  State snapshot() const {
    State s;
    s.texts = fieldTexts();
    s.color1 = backColorOf("Text1");
    s.color2 = backColorOf("Text2");
    s.focus = focused() ? focused()->objectName() : QString();
    return s;
  }

  Event sendRandomEvent(std::mt19937_64& random) {
    Event e;
    QWidget* target = focused();
    const std::string focus = target ? target->objectName().toStdString() : "nothing";
    const auto pick = [&](auto n) {
      return static_cast<int>(random() % static_cast<std::uint64_t>(n));
    };
    std::ostringstream d;
    if (!pendingWord.isEmpty()) {
      const QChar c = pendingWord.front();
      pendingWord.remove(0, 1);
      typeCharacter(target, c);
      d << "key '" << QString(c).toStdString() << "' of a word";
      e.typing = true;
      d << " with the focus on " << focus;
      e.description = d.str();
      return e;
    }
    const int roll = pick(100);
    if (roll < 20) {
      const int digit = pick(10);
      QTest::keyClick(target, static_cast<char>('0' + digit));
      d << "key " << digit;
      e.typing = true;
    } else if (roll < 30) {
      const QChar c = kCharacters.at(pick(kCharacters.size()));
      typeCharacter(target, c);
      d << "key '" << QString(c).toStdString() << "'";
      e.typing = true;
    } else if (roll < 40) {
      // Whole angles, numbers and scales, one key an event, so that calculations succeed
      // too.
      pendingWord = QString::fromUtf8(kWords[pick(std::size(kWords))]);
      const QChar c = pendingWord.front();
      pendingWord.remove(0, 1);
      typeCharacter(target, c);
      d << "key '" << QString(c).toStdString() << "', the first of \"" << QString(c).toStdString()
        << pendingWord.toStdString() << "\"";
      e.typing = true;
    } else if (roll < 50) {
      QTest::keyClick(target, Qt::Key_Backspace);
      d << "Backspace";
      e.typing = true;
    } else if (roll < 53) {
      // Cursor keys, and now and then Ctrl+Z, which may bring back what a handler emptied.
      const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Z};
      const Qt::Key key = keys[pick(5)];
      if (key == Qt::Key_Z) {
        QTest::keyClick(target, key, Qt::ControlModifier);
        d << "Ctrl+Z";
      } else {
        QTest::keyClick(target, key);
        d << "cursor key " << key;
      }
      e.typing = true;
    } else if (roll < 60) {
      QTest::keyClick(target, Qt::Key_Tab);
      d << "Tab";
    } else if (roll < 64) {
      QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
      d << "Shift+Tab";
    } else if (roll < 72) {
      const bool keypad = pick(4) == 0;
      QTest::keyClick(target, keypad ? Qt::Key_Enter : Qt::Key_Return,
                      keypad ? Qt::KeypadModifier : Qt::NoModifier);
      d << (keypad ? "keypad Enter" : "Return");
      e.enter = true;
      e.okPresses = target == ok() ? 1 : 0;
    } else if (roll < 75) {
      const int clicksBefore = okClicks;
      QTest::keyClick(target, Qt::Key_Space);
      d << "Space";
      e.typing = true;
      e.okPresses = okClicks - clicksBefore;
    } else if (roll < 77) {
      // An input method commits its text without key events.
      QInputMethodEvent commit;
      commit.setCommitString(pick(2) ? QString::fromUtf8("３０ｄ１５’") : QString::fromUtf8("岩层"));
      QApplication::sendEvent(target, &commit);
      d << "input method commit";
      e.typing = true;
    } else if (roll < 78) {
      // The user turns to another program and back: no focus move inside the window.
      otherWindow.activateWindow();
      const bool away = QTest::qWaitForWindowActive(&otherWindow);
      form->activateWindow();
      const bool back = QTest::qWaitForWindowActive(form.get());
      d << "activation taken by another window" << (away && back ? " and given back" : ", NOT BACK");
    } else {
      // A click at a random point of a random control (or of OK, more often), through the
      // window as the platform delivers it: the widget under the point gets it.
      const char* name = roll < 84 ? "Command1"
                                   : form::kForm1Controls[static_cast<std::size_t>(
                                         pick(form::kForm1Controls.size()))].name;
      const QRect box = control(name)->geometry();
      const QPoint at = box.topLeft() + QPoint(pick(box.width()), pick(box.height()));
      QWidget* under = form->childAt(at);
      e.clicked = under ? under->objectName() : QString();
      const int clicksBefore = okClicks;
      const bool twice = pick(20) == 0;
      if (twice) QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
      else QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
      // A press near OK's edge may miss its face; the button tells whether it was clicked.
      e.okPresses = okClicks - clicksBefore;
      d << (twice ? "double click" : "click") << " on " << name << " at (" << at.x() << ","
        << at.y() << "), reaching " << (under ? e.clicked.toStdString() : "the window");
    }
    d << " with the focus on " << focus;
    e.description = d.str();
    return e;
  }

  QWidget otherWindow;  // another program's window, for the activation to go to
  int okClicks = 0;
  QString pendingWord;  // the rest of a word being typed
  int calculations = 0, failedCalculations = 0;

  // The window after event e, worked out from the state before it: the handlers that the
  // event runs, in the order the platform runs them, with the errors they report. Only
  // the user's own typing is taken as it came.
  void expectAfter(const Event& e, const State& now, State& expected, std::vector<Blame>& errors) {
    auto& t = expected.texts;
    const QString from = expected.focus, to = now.focus;
    expected.focus = to;
    if (e.typing && from.startsWith("Text")) {
      t[from] = now.texts.at(from);
      // A typed number that does not read empties Text8 and marks Text7, reporting
      // nothing.
      if (from == "Text7") t["Text8"] = writtenFormOf(t["Text7"]).text;
    }
    const auto runRatio = [&] {
      const Outcome ratio = ratioOf(t);
      if (ratio.error) errors.push_back(*ratio.error);
      else t["Text3"] = ratio.text;
      return !ratio.error;
    };
    if (from != to) {
      if (isScale(from) && !t["Text1"].isEmpty() && !t["Text2"].isEmpty()) runRatio();
      if (from == "Text3" && t["Text3"].isEmpty()) t["Text3"] = "1";
      if (isScale(to)) {
        (to == "Text1" ? expected.color1 : expected.color2) = form::kWindowBackgroundColor;
        t[to] = "";
      }
      if (to == "Text3") {
        t["Text1"] = t["Text2"] = t["Text3"] = "";
        expected.color1 = expected.color2 = form::kButtonFaceColor;
      }
      if (isAngle(to)) t[to] = "";
    }
    if (isAngle(e.clicked)) t[e.clicked] = "";
    int presses = e.okPresses;
    if (e.enter && (from == "Text3" || isAngle(from))) presses = 1;
    if (e.enter && isScale(from) && !t[from == "Text1" ? "Text2" : "Text1"].isEmpty() && runRatio())
      presses = 1;
    for (int i = 0; i < presses; ++i) {
      if (t["Text3"].isEmpty()) t["Text3"] = "1";
      const Outcome result = calculationOf(t);
      ++calculations;
      if (result.error) {
        errors.push_back(*result.error);
        ++failedCalculations;
        continue;
      }
      t["Text7"] = result.text;
      const Outcome written = writtenFormOf(result.text);
      if (written.error) errors.push_back(*written.error);
      t["Text8"] = written.text;
    }
  }

  // The first broken invariant after event e, which took the window from before to now.
  std::optional<std::string> check(const Event& e, const State& before,
                                   std::size_t reportsBefore) {
    const State now = snapshot();
    if (!form->isVisible() || QApplication::activeModalWidget() != nullptr ||
        QApplication::activeWindow() != form.get())
      return "the window is gone, hidden, inactive or covered by a modal window";

    State expected = before;
    std::vector<Blame> errors;
    expectAfter(e, now, expected, errors);

    std::vector<Blame> reported;
    for (auto r = recorder.reports.begin() + static_cast<long>(reportsBefore);
         r != recorder.reports.end(); ++r) {
      reported.push_back({r->kind, QString::fromStdString(r->field), toQString(r->text)});
      if (!documentedKind(r->kind)) return "an undocumented error: " + describe(reported.back());
    }
    // Replacing Text7's selection with the same text may or may not count as an edit.
    const bool sameText7Edit = e.typing && before.focus == "Text7" &&
                               now.texts.at("Text7") == before.texts.at("Text7");
    if (sameText7Edit && now.texts.at("Text8") == before.texts.at("Text8"))
      expected.texts["Text8"] = before.texts.at("Text8");
    if (reported != errors) {
      std::string r, x;
      for (const auto& b : reported) r += "\n    " + describe(b);
      for (const auto& b : errors) x += "\n    " + describe(b);
      return "errors reported:" + (r.empty() ? std::string(" none") : r) +
             "\n  errors expected:" + (x.empty() ? std::string(" none") : x);
    }

    for (const char* name : textBoxNames()) {
      if (now.texts.at(name) != expected.texts.at(name))
        return std::string(name) + " holds \"" + now.texts.at(name).left(60).toStdString() +
               "\", not \"" + expected.texts.at(name).left(60).toStdString() + "\" (before: \"" +
               before.texts.at(name).left(60).toStdString() + "\")";
    }
    // Text7 is marked, in a colour of its own, exactly while its text does not read.
    const bool reads = !writtenFormOf(now.texts.at("Text7")).error;
    const bool tinted = field("Text7")->palette().color(QPalette::Base) !=
                        app::colorFromValue(form::kWindowBackgroundColor, form->palette());
    if (reads == tinted)
      return std::string("Text7 is ") + (tinted ? "marked although its text reads" : "not marked");
    if (now.focus != "Text3" && now.texts.at("Text3").isEmpty())
      return "Text3 is empty while the focus is on " + now.focus.toStdString();

    // The scale fields' colours: one of the three, as their GotFocus handlers set them,
    // and shown. System colours come from the window's palette: a field's own Base is
    // the colour under test.
    for (const char* name : {"Text1", "Text2"}) {
      const std::uint32_t value = backColorOf(name);
      if (value != form::kScrollBarColor && value != form::kWindowBackgroundColor &&
          value != form::kButtonFaceColor)
        return std::string(name) + " has the BackColor " + std::to_string(value);
      if (field(name)->palette().color(QPalette::Base) != app::colorFromValue(value, form->palette()))
        return std::string(name) + " shows another colour than its BackColor";
    }
    if (now.color1 != expected.color1 || now.color2 != expected.color2)
      return "a scale field's BackColor is not the one its GotFocus handlers left";
    return std::nullopt;
  }
};

TEST_F(RandomEvents, keeps_every_invariant_through_a_long_run_of_random_events) {
  const std::uint64_t seed = fromEnvironment("APPARENT_DIP_SEED", 20261213);
  const std::uint64_t events = fromEnvironment("APPARENT_DIP_EVENTS", 50000);
  std::mt19937_64 random(seed);
  std::deque<std::string> recent;
  for (std::uint64_t n = 1; n <= events; ++n) {
    const State before = snapshot();
    const std::size_t reportsBefore = recorder.reports.size();
    const Event e = sendRandomEvent(random);
    recent.push_back(std::to_string(n) + ": " + e.description);
    if (recent.size() > 12) recent.pop_front();
    if (const auto problem = check(e, before, reportsBefore)) {
      std::string log;
      for (const auto& line : recent) log += "\n  " + line;
      takeReports();  // the failure says all there is to say
      FAIL() << "seed " << seed << ", event " << n << " of " << events << ": " << *problem
             << "\nlast events:" << log << "\nrerun with APPARENT_DIP_SEED=" << seed
             << " APPARENT_DIP_EVENTS=" << n;
    }
  }
  std::cout << "seed " << seed << ": " << events << " events, " << calculations
            << " calculations (" << failedCalculations << " failed), "
            << takeReports().size() << " errors reported\n";
  // A run that never reached both the handlers' results and their errors proves little.
  EXPECT_GT(calculations - failedCalculations, static_cast<int>(events / 100));
  EXPECT_GT(failedCalculations, static_cast<int>(events / 100));
}

}  // namespace

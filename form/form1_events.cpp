// Form1's handlers, each named <control>_<event>, and the table that joins them to their
// controls and events. Each handler does its steps in order through the control
// properties. A handler without a row is an unused function, which this target's
// warnings make an error; a row naming no control, or a handler of the wrong shape for
// its event, fails when the table is compiled.
#include "angle/calculation.h"
#include "angle/module1.h"
#include "angle/section.h"
#include "form1.h"
#include "runtime/convert.h"

namespace form {
namespace {

// ---- Steps the handlers share

void pressOnEnter(Form1& form, std::int16_t KeyAscii) {
  if (KeyAscii == 13) form.setValue("Command1", true);
}

void computeRatio(Form1& form) {
  const rt::Text vertical = form.text("Text1");
  const rt::Text horizontal = form.text("Text2");
  const float ratio = form.blamingInputs(
      [&](angle::Input* culprit) { return angle::scaleRatio(horizontal, vertical, culprit); });
  form.setText("Text3", rt::singleToText(ratio));
}

void computeRatioIfBothScales(Form1& form) {
  const bool verticalEmpty = rt::isEmpty(form.text("Text1"));
  const bool horizontalEmpty = rt::isEmpty(form.text("Text2"));
  if (!verticalEmpty && !horizontalEmpty) computeRatio(form);
}

void scaleGotFocus(Form1& form, ControlRef field) {
  form.setBackColor(field, kWindowBackgroundColor);
  form.setText(field, u"");
}

void scaleKeyPress(Form1& form, std::int16_t KeyAscii, ControlRef other) {
  if (KeyAscii != 13) return;
  if (rt::isEmpty(form.text(other))) return;
  computeRatio(form);
  form.setValue("Command1", true);
}

// ---- The calculation and its results

void Command1_Click(Form1& form) {
  if (rt::isEmpty(form.text("Text3"))) form.setText("Text3", u"1");
  const angle::CalculationTexts texts{form.text("Text3"), form.text("Text4"), form.text("Text5"),
                                      form.text("Text6")};
  const angle::CalculationResult result = form.blamingInputs(
      [&](angle::Input* culprit) { return angle::calculate(texts, culprit); });
  form.setText("Text7", result.degrees);
}

void Text7_Change(Form1& form) {
  // Until the number reads, the angle below shows nothing rather than an old answer.
  form.setText("Text8", u"");
  const double x = form.numberIn("Text7");
  form.setText("Text8", rt::variantToText(Module1::DegreesToDms(x)));
}

// ---- The angle fields

void Text4_Click(Form1& form) { form.setText("Text4", u""); }
void Text5_Click(Form1& form) { form.setText("Text5", u""); }
void Text6_Click(Form1& form) { form.setText("Text6", u""); }
void Text4_GotFocus(Form1& form) { form.setText("Text4", u""); }
void Text5_GotFocus(Form1& form) { form.setText("Text5", u""); }
void Text6_GotFocus(Form1& form) { form.setText("Text6", u""); }
void Text4_KeyPress(Form1& form, std::int16_t& KeyAscii) { pressOnEnter(form, KeyAscii); }
void Text5_KeyPress(Form1& form, std::int16_t& KeyAscii) { pressOnEnter(form, KeyAscii); }
void Text6_KeyPress(Form1& form, std::int16_t& KeyAscii) { pressOnEnter(form, KeyAscii); }

// ---- The scale and ratio fields

void Text1_GotFocus(Form1& form) { scaleGotFocus(form, "Text1"); }
void Text2_GotFocus(Form1& form) { scaleGotFocus(form, "Text2"); }
void Text1_KeyPress(Form1& form, std::int16_t& KeyAscii) { scaleKeyPress(form, KeyAscii, "Text2"); }
void Text2_KeyPress(Form1& form, std::int16_t& KeyAscii) { scaleKeyPress(form, KeyAscii, "Text1"); }
void Text1_LostFocus(Form1& form) { computeRatioIfBothScales(form); }
void Text2_LostFocus(Form1& form) { computeRatioIfBothScales(form); }

void Text3_GotFocus(Form1& form) {
  form.setText("Text1", u"");
  form.setText("Text2", u"");
  form.setBackColor("Text1", kButtonFaceColor);
  form.setBackColor("Text2", kButtonFaceColor);
  form.setText("Text3", u"");
}

void Text3_KeyPress(Form1& form, std::int16_t& KeyAscii) { pressOnEnter(form, KeyAscii); }

void Text3_LostFocus(Form1& form) {
  if (rt::isEmpty(form.text("Text3"))) form.setText("Text3", u"1");
}

// Names the handler after its control and event, so that a row cannot join one control's
// event to another's handler.
#define ON(control, event) \
  EventRow(#control, Event::event, control##_##event, #control "_" #event)

constexpr EventRow kEvents[] = {
    ON(Command1, Click),
    ON(Text1, GotFocus), ON(Text1, KeyPress), ON(Text1, LostFocus),
    ON(Text2, GotFocus), ON(Text2, KeyPress), ON(Text2, LostFocus),
    ON(Text3, GotFocus), ON(Text3, KeyPress), ON(Text3, LostFocus),
    ON(Text4, Click), ON(Text4, GotFocus), ON(Text4, KeyPress),
    ON(Text5, Click), ON(Text5, GotFocus), ON(Text5, KeyPress),
    ON(Text6, Click), ON(Text6, GotFocus), ON(Text6, KeyPress),
    ON(Text7, Change),
};

#undef ON

// One handler for each control and event.
consteval bool eachEventOnce() {
  for (const auto& a : kEvents)
    for (const auto& b : kEvents)
      if (&a != &b && a.control == b.control && a.event == b.event) return false;
  return true;
}
static_assert(eachEventOnce(), "a control and event with two rows");

}  // namespace

std::span<const EventRow> form1Events() { return kEvents; }

}  // namespace form

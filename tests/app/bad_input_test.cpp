// The bad inputs of docs/bad-input.md, field by field, pasted into the real window: the
// error shown, the field it names with its caption and text, and every other field left
// as it was.
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "form_fixture.h"

namespace {

using rt::ErrorKind;

enum class Then { EnterIn, ClickOk, Nothing };

struct Input {
  const char* field;
  QString text;
};

struct BadInput {
  const char* name;
  std::vector<Input> inputs;       // pasted in this order, each into a field entered by mouse
  Then then;                       // what the user does next
  const char* where;               // the field Enter is pressed in
  std::optional<ErrorKind> error;  // the error shown, if any
  const char* named;               // the field the message names ("" for none)
  std::vector<const char*> changed;  // the only fields whose text the last step changes
  QString ratio = {};                // what Text3 then holds, where the row says
};

QString repeated(QChar c, int n) { return QString(n, c); }

TEST_F(FormTest, shows_the_error_and_keeps_every_field_it_does_not_write) {
  const QString longDigits = "5" + repeated(u'0', 39999);
  const BadInput cases[] = {
      // Scales: the ratio is computed on Enter once the other scale is filled in.
      {"scale of letters", {{"Text1", "1000"}, {"Text2", "abc"}}, Then::EnterIn, "Text2",
       ErrorKind::TypeMismatch, "Text2", {}},
      {"scale of blanks only", {{"Text1", "1000"}, {"Text2", "   "}}, Then::EnterIn, "Text2",
       ErrorKind::TypeMismatch, "Text2", {}},
      {"vertical scale of letters", {{"Text1", "abc"}, {"Text2", "5000"}}, Then::EnterIn, "Text2",
       ErrorKind::TypeMismatch, "Text1", {}},
      {"both scales of letters, the horizontal read first", {{"Text1", "x"}, {"Text2", "y"}},
       Then::EnterIn, "Text2", ErrorKind::TypeMismatch, "Text2", {}},
      {"scale of blanks only, Enter in the other", {{"Text2", "   "}, {"Text1", "1000"}},
       Then::EnterIn, "Text1", ErrorKind::TypeMismatch, "Text2", {}},
      {"empty scale, Enter in it", {{"Text2", "5000"}, {"Text1", ""}}, Then::EnterIn, "Text1",
       ErrorKind::TypeMismatch, "Text1", {}},
      {"zero vertical scale", {{"Text1", "0"}, {"Text2", "5000"}}, Then::EnterIn, "Text2",
       ErrorKind::ZeroScale, "Text1", {}},
      {"zero horizontal scale", {{"Text1", "1000"}, {"Text2", "0"}}, Then::EnterIn, "Text2",
       ErrorKind::ZeroScale, "Text2", {}},
      {"both scales zero", {{"Text1", "0"}, {"Text2", "0"}}, Then::EnterIn, "Text2",
       ErrorKind::ZeroScale, "Text2", {}},
      {"vertical scale too small for a single", {{"Text1", "1e-46"}, {"Text2", "5000"}},
       Then::EnterIn, "Text2", ErrorKind::Underflow, "Text1", {}},
      {"horizontal scale too small for a single", {{"Text1", "1000"}, {"Text2", "1E-46"}},
       Then::EnterIn, "Text2", ErrorKind::Underflow, "Text2", {}},
      {"scale too small for a double", {{"Text1", "1000"}, {"Text2", "1E-400"}}, Then::EnterIn,
       "Text2", ErrorKind::Underflow, "Text2", {}},
      {"both scales zero, Enter in the vertical", {{"Text2", "0"}, {"Text1", "0"}}, Then::EnterIn,
       "Text1", ErrorKind::ZeroScale, "Text2", {}},
      {"scale 1E+400", {{"Text1", "1000"}, {"Text2", "1E+400"}}, Then::EnterIn, "Text2",
       ErrorKind::Overflow, "Text2", {}},
      {"scale beyond the single range", {{"Text1", "1000"}, {"Text2", "1E+39"}}, Then::EnterIn,
       "Text2", ErrorKind::Overflow, "Text2", {}},
      {"vertical scale beyond the single range", {{"Text1", "1E+39"}, {"Text2", "5000"}},
       Then::EnterIn, "Text2", ErrorKind::Overflow, "Text1", {}},
      {"extreme scales 1E+30 over 1E-10", {{"Text1", "1E-10"}, {"Text2", "1E+30"}}, Then::EnterIn,
       "Text2", ErrorKind::Overflow, "Text1", {}},
      {"scale of 40,000 digits", {{"Text1", "1000"}, {"Text2", longDigits}}, Then::EnterIn,
       "Text2", ErrorKind::Overflow, "Text2", {}},
      {"the written form as a scale", {{"Text1", "1000"}, {"Text2", "30°0'0\""}}, Then::EnterIn,
       "Text2", ErrorKind::TypeMismatch, "Text2", {}},
      {"ratio too small for a single", {{"Text1", "1E+30"}, {"Text2", "1E-30"}}, Then::EnterIn,
       "Text2", std::nullopt, "", {"Text3", "Text7", "Text8"}, "0"},
      {"negative scale", {{"Text1", "-1000"}, {"Text2", "5000"}}, Then::EnterIn, "Text2",
       std::nullopt, "", {"Text3", "Text7", "Text8"}, "-5"},
      // Leaving a bad scale for OK reports it, then calculates with the ratio Text3 holds.
      {"bad scale left for OK", {{"Text1", "abc"}, {"Text2", "5000"}}, Then::ClickOk, "",
       ErrorKind::TypeMismatch, "Text1", {"Text7", "Text8"}},
      // The ratio, read when the calculation starts.
      {"ratio of letters", {{"Text3", "abc"}}, Then::EnterIn, "Text3", ErrorKind::TypeMismatch,
       "Text3", {}},
      {"ratio of blanks only", {{"Text3", "   "}}, Then::EnterIn, "Text3", ErrorKind::TypeMismatch,
       "Text3", {}},
      {"ratio 1E+400", {{"Text3", "1E+400"}}, Then::EnterIn, "Text3", ErrorKind::Overflow, "Text3",
       {}},
      {"ratio of 40,000 digits", {{"Text3", longDigits}}, Then::EnterIn, "Text3",
       ErrorKind::Overflow, "Text3", {}},
      {"ratio 1.7E+308 with a dip of 60", {{"Text5", "60"}, {"Text3", "1.7E+308"}}, Then::EnterIn,
       "Text3", ErrorKind::Overflow, "Text3", {}},
      {"ratio 0", {{"Text5", "45"}, {"Text3", "0"}}, Then::EnterIn, "Text3", std::nullopt, "",
       {"Text7", "Text8"}},
      // The angles, read in the order Text4, Text5, Text6.
      {"the written form in an angle field", {{"Text5", "30°15'20\""}}, Then::EnterIn, "Text5",
       ErrorKind::TypeMismatch, "Text5", {}},
      {"angle 30dd", {{"Text5", "30dd"}}, Then::EnterIn, "Text5", ErrorKind::TypeMismatch, "Text5",
       {}},
      {"angle of blanks only", {{"Text6", "   "}}, Then::EnterIn, "Text6", ErrorKind::TypeMismatch,
       "Text6", {}},
      {"minutes mark before the degrees mark", {{"Text4", "15'30d"}}, Then::EnterIn, "Text4",
       ErrorKind::InvalidArgument, "Text4", {}},
      {"seconds mark before the minutes mark", {{"Text6", "30d15\"20'"}}, Then::EnterIn, "Text6",
       ErrorKind::InvalidArgument, "Text6", {}},
      {"angle 1E+400", {{"Text4", "1E+400"}}, Then::EnterIn, "Text4", ErrorKind::Overflow, "Text4",
       {}},
      {"degrees and minutes beyond the double range", {{"Text6", "1.797E+308d1E+308'"}},
       Then::EnterIn, "Text6", ErrorKind::Overflow, "Text6", {}},
      {"degrees mark at position 32,767", {{"Text4", repeated(u'0', 32766) + "d"}},
       Then::EnterIn, "Text4", ErrorKind::Overflow, "Text4", {}},
      {"angle of 40,000 characters", {{"Text4", repeated(u'0', 39999) + "d"}}, Then::EnterIn,
       "Text4", ErrorKind::Overflow, "Text4", {}},
      {"angle of 70,000 digits", {{"Text4", "1" + repeated(u'0', 69999)}}, Then::EnterIn, "Text4",
       ErrorKind::Overflow, "Text4", {}},
      {"dip 1E+308, too large to turn into radians", {{"Text5", "1E+308"}}, Then::EnterIn, "Text5",
       ErrorKind::Overflow, "Text5", {}},
      {"a vertical stratum in a section along its strike",
       {{"Text4", "120"}, {"Text5", "90"}, {"Text6", "30"}}, Then::EnterIn, "Text6",
       ErrorKind::Undefined, "", {}},
      {"two bad angles", {{"Text4", "abc"}, {"Text5", "30dd"}}, Then::EnterIn, "Text5",
       ErrorKind::TypeMismatch, "Text4", {}},
      // Text7 is read back after each edit to write Text8; one that does not read empties
      // Text8 and marks Text7, with no message. Text8 is never read.
      {"decimal result emptied", {{"Text7", ""}}, Then::Nothing, "", std::nullopt, "", {"Text8"}},
      {"decimal result of letters", {{"Text7", "abc"}}, Then::Nothing, "", std::nullopt, "",
       {"Text8"}},
      {"decimal result 1E+400", {{"Text7", "1E+400"}}, Then::Nothing, "", std::nullopt, "",
       {"Text8"}},
      {"angle result of letters", {{"Text8", "abc"}}, Then::Nothing, "", std::nullopt, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshWindow();

    std::map<QString, QString> before;
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
      const bool last = i + 1 == c.inputs.size();
      if (last && c.then == Then::Nothing)
        before = fieldTexts();
      paste(c.inputs[i].field, c.inputs[i].text);
    }
    // A pasted text is kept whole, however long.
    EXPECT_EQ(textOf(c.inputs.back().field), c.inputs.back().text);
    if (c.then != Then::Nothing) {
      ASSERT_TRUE(takeReports().empty()) << "an error before the last step";
      before = fieldTexts();
      if (c.then == Then::EnterIn) pressEnter(c.where);
      else clickOk();
    }

    const auto reports = takeReports();
    if (c.error) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(rt::errorKindName(reports[0].kind), rt::errorKindName(*c.error));
      EXPECT_EQ(QString::fromStdString(reports[0].field), QString::fromLatin1(c.named));
      // The message quotes the named field as it reads, by the caption the user sees.
      const bool namesAField = *c.named != '\0';
      EXPECT_EQ(QString::fromStdU16String(reports[0].caption), namesAField ? captionOf(c.named) : QString());
      EXPECT_TRUE(QString::fromStdU16String(reports[0].text) == (namesAField ? textOf(c.named) : QString()))
          << "the report holds another text";
    } else {
      EXPECT_TRUE(reports.empty());
    }
    if (!c.ratio.isEmpty()) {
      EXPECT_EQ(textOf("Text3"), c.ratio);
    }
    for (const char* name : textBoxNames()) {
      const bool written = std::find_if(c.changed.begin(), c.changed.end(), [&](const char* n) {
                             return QLatin1String(n) == QLatin1String(name);
                           }) != c.changed.end();
      const bool typed = c.then == Then::Nothing && c.inputs.back().field == QLatin1String(name);
      if (written) {
        EXPECT_NE(textOf(name), before[name]) << name;
      } else if (!typed) {
        EXPECT_EQ(textOf(name), before[name]) << name;
      }
    }
  }
}

}  // namespace

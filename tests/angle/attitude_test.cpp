/*
 * Tests angle::readAngle, readAttitude, isAttitudeWord and dipDirectionFromStrike, the readers of
 * angle and attitude notation. Each angle that reads must equal, bit for bit, what
 * Module1::DmsToDegrees gives for the same angle, so the two readers have to agree exactly. Each
 * refused text is checked for its NotationFault and for the exact slice of the input that the
 * error's begin and length mark. Attitude words are read under either FirstAngle convention and
 * must yield a dip direction and a dip. All tests use the Notation fixture, and the angle cases
 * also require checkedFlags to report 0.
 */
#include "angle/attitude.h"

#include <cmath>
#include <string>

#include "angle/module1.h"
#include "runtime/variant.h"
#include "support/float_flags.h"

namespace {

using angle::FirstAngle;
using angle::NotationFault;

// No members of its own: it gives these tests the CleanFloatFlags base, whose checkedFlags the
// first test reads.
class Notation : public CleanFloatFlags {};

// Cuts the span the error names out of the original text and converts it to UTF-8 so it can be
// compared with a std::string. Success and Empty both expect an empty slice, as the 59.99 seconds
// case and the empty text show.
std::string partOf(std::u16string_view text, const angle::NotationError& error) {
  return rt::toUtf8(rt::Text(text.substr(error.begin, error.length)));
}

// Where windowText differs from text, it is the same angle written with the plain d ' " marks,
// because DmsToDegrees refuses the degree sign. readAngle must take the richer form and still land
// on the identical double.
TEST_F(Notation, reads_an_angle_as_the_window_reads_its_form) {
  const struct {
    std::u16string_view text;
    rt::Text windowText;  // the same angle as the window's field takes it
  } cases[] = {
      {u"30.5", u"30.5"},
      {u" 30 ", u" 30 "},
      {u"30d15'20\"", u"30d15'20\""},
      {u"30D15'", u"30D15'"},
      {u"30d15", u"30d15"},  // two characters after d are the minutes
      {u"30d15'20", u"30d15'20"},
      {u"30d15.5'", u"30d15.5'"},
      {u"d15'", u"d15'"},
      {u"-30d15'", u"-30d15'"},
      {u"30d15'20\"  ", u"30d15'20\""},  // blanks the window skips mean nothing
      {u"\uFF13\uFF10\uFF44\uFF11\uFF15\u2019\uFF12\uFF10\u201D", u"30d15'20\""},
      {u"30°15'20\"", u"30d15'20\""},
      {u"30°", u"30d"},
      {u"-0°30'", u"-0d30'"},
      {u"26°33'54\"", u"26d33'54\""},  // what calc prints reads back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(rt::Text(c.text)));
    const angle::AngleReading reading = angle::readAngle(c.text);
    // A failed reading stops the case before its degrees are compared, and the fault's number is
    // printed to show why.
    ASSERT_TRUE(reading.ok()) << static_cast<int>(reading.error.fault);
    // Exact equality, not a tolerance: for example, 30d15'20" must come out as 30.255555555555556
    // from both readers.
    EXPECT_EQ(reading.degrees, rt::variantToDouble(Module1::DmsToDegrees(c.windowText)));
    EXPECT_EQ(checkedFlags(), 0);
  }
}

// Each refusal names the smallest slice to blame. A stray letter names the number it spoils
// ("x30", "2x"), a fraction past the two-character minutes or seconds field names ".5", and an
// overflowing sum names the whole text, because no single part overflows.
TEST_F(Notation, names_the_part_of_an_angle_it_refuses) {
  const struct {
    std::u16string_view text;
    NotationFault fault;
    // Expected slice in UTF-8; it is empty for Empty and for None.
    std::string part;
  } cases[] = {
      {u"", NotationFault::Empty, ""},
      {u"abc", NotationFault::NotANumber, "abc"},
      {u"30'", NotationFault::NotANumber, "30'"},
      {u"30dd", NotationFault::NotANumber, "d"},
      {u"\u00B0", NotationFault::NotANumber, "\u00B0"},  // marks alone: no number, not 0°
      {u"d'", NotationFault::NotANumber, "d'"},
      {u"\uFF44", NotationFault::NotANumber, "\uFF44"},
      {u"x30d15'", NotationFault::NotANumber, "x30"},
      {u"30d15'2x\"", NotationFault::NotANumber, "2x"},
      {u"30d15.5", NotationFault::BeyondTwoCharacters, ".5"},
      {u"30d15'20.5", NotationFault::BeyondTwoCharacters, ".5"},
      {u"30d15\"", NotationFault::BeyondTwoCharacters, "\""},  // no minutes mark: 15 is minutes
      {u"30°15°", NotationFault::BeyondTwoCharacters, "°"},
      {u"30d15'20\"xyz", NotationFault::TextAfterSeconds, "xyz"},
      {u"30d15'20\" 5", NotationFault::TextAfterSeconds, "5"},
      {u"15'30d", NotationFault::MarksOutOfOrder, "'"},
      {u"30d15\"20'", NotationFault::MarksOutOfOrder, "\""},
      {u"1e400", NotationFault::OutOfRange, "1e400"},
      {u"30d1e400'", NotationFault::OutOfRange, "1e400"},
      {u"1.797e308d1e308'", NotationFault::OutOfRange, "1.797e308d1e308'"},  // only the sum overflows
      {u"45°60'", NotationFault::SixtyOrMore, "60"},
      {u"0d90'", NotationFault::SixtyOrMore, "90"},
      {u"30d15'60\"", NotationFault::SixtyOrMore, "60"},
      {u"30d15'59.99\"", NotationFault::None, ""},
      {u"45d-30'", NotationFault::SignInside, "-30"},
      {u"45d+30'", NotationFault::SignInside, "+30"},
      {u"45d30'-1\"", NotationFault::SignInside, "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(rt::Text(c.text)));
    const angle::AngleReading reading = angle::readAngle(c.text);
    EXPECT_EQ(reading.error.fault, c.fault);
    // The span is checked even when the fault is None, so a success must leave it empty.
    EXPECT_EQ(partOf(c.text, reading.error), c.part);
  }
}

// The d sits at position 40001, past the 16-bit positions at which DmsToDegrees overflows.
// readAngle must therefore refuse the text as OutOfRange instead of reading it as 0.
TEST_F(Notation, refuses_a_mark_beyond_the_windows_positions_as_out_of_range) {
  const rt::Text text = rt::Text(40000, u'0') + u"d";
  const angle::AngleReading reading = angle::readAngle(text);
  EXPECT_EQ(reading.error.fault, NotationFault::OutOfRange);
  // The span is all 40001 characters, not just the mark.
  EXPECT_EQ(reading.error.length, text.size());
}

// A plain number before '/' is kept as written when it is a dip direction (400 stays 400). As a
// strike, it becomes the direction 90 clockwise within a turn (30 to 120, -60 to 30). A bearing
// such as S30W is a strike of 210, and the dip quadrant picks the side: NW gives 300, SE gives
// 120. A quadrant after a plain number makes that number a strike under either convention. With ∠,
// the number is the dip direction itself, and the quadrant only has to agree with it.
TEST_F(Notation, reads_every_attitude_word) {
  const struct {
    std::u16string_view text;
    FirstAngle first;
    double dipDirection, dip;
  } cases[] = {
      {u"120/45", FirstAngle::DipDirection, 120, 45},
      {u"120\u222045", FirstAngle::DipDirection, 120, 45},
      {u"120\uFF0F45", FirstAngle::DipDirection, 120, 45},
      {u" 120 / 45 ", FirstAngle::DipDirection, 120, 45},
      {u"400/45", FirstAngle::DipDirection, 400, 45},  // a dip direction stays as written
      {u"30/45", FirstAngle::Strike, 120, 45},
      {u"300/45", FirstAngle::Strike, 30, 45},
      {u"-60/45", FirstAngle::Strike, 30, 45},
      {u"N30E/45SE", FirstAngle::DipDirection, 120, 45},
      {u"N30E/45NW", FirstAngle::DipDirection, 300, 45},
      {u"S30W/45NW", FirstAngle::DipDirection, 300, 45},
      {u"S30W/45SE", FirstAngle::DipDirection, 120, 45},
      {u"N30°E/45°SE", FirstAngle::DipDirection, 120, 45},
      {u"n30e/45se", FirstAngle::DipDirection, 120, 45},
      {u"N30d15'E/45d30'SE", FirstAngle::DipDirection, 120.25, 45.5},
      {u"S45E/60SW", FirstAngle::DipDirection, 225, 60},
      {u"N0E/30E", FirstAngle::DipDirection, 90, 30},
      {u"N0E/30NE", FirstAngle::DipDirection, 90, 30},  // wholly east of a north-south strike
      {u"N90W/30N", FirstAngle::DipDirection, 0, 30},
      {u"N30E/45S", FirstAngle::DipDirection, 120, 45},
      {u"030/45SE", FirstAngle::DipDirection, 120, 45},
      {u"030/45SE", FirstAngle::Strike, 120, 45},
      {u"210/45SE", FirstAngle::DipDirection, 120, 45},
      {u"N30E/45", FirstAngle::Strike, 120, 45},
      {u"100\u222045SE", FirstAngle::DipDirection, 100, 45},  // ∠: the dip direction itself
      {u"135\u222045SE", FirstAngle::Strike, 135, 45},
      {u"90\u222045E", FirstAngle::DipDirection, 90, 45},
      {u"120/0", FirstAngle::DipDirection, 120, 0},
      {u"120/90", FirstAngle::DipDirection, 120, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(rt::Text(c.text)));
    const angle::AttitudeReading reading = angle::readAttitude(c.text, c.first);
    // A failed reading stops the case before its angles are compared.
    ASSERT_TRUE(reading.ok()) << static_cast<int>(reading.error.fault);
    // The expected values are exact binary fractions, e.g. 30d15' is 30.25, which becomes 120.25,
    // so exact comparison is fair.
    EXPECT_EQ(reading.dipDirection, c.dipDirection);
    EXPECT_EQ(reading.dip, c.dip);
  }
}

// The span names the part at fault: the whole word when no separator is found, the bearing for
// BearingOutOfRange, and the dip for DipOutOfRange. It names the quadrant letters when they point
// along the strike, or when they disagree with a dip direction given by ∠. Letters that cannot
// start a quadrant are swallowed into the number ("45X").
TEST_F(Notation, names_the_part_of_an_attitude_word_it_refuses) {
  const struct {
    std::u16string_view text;
    NotationFault fault;
    std::string part;
  } cases[] = {
      {u"12045", NotationFault::NoSeparator, "12045"},
      {u"/45", NotationFault::Empty, ""},
      {u"abc/45", NotationFault::NotANumber, "abc"},
      {u"120/", NotationFault::Empty, ""},
      {u"120/45/60", NotationFault::NotANumber, "45/60"},
      {u"N30E/30d15.5SE", NotationFault::BeyondTwoCharacters, ".5"},
      {u"N3x0E/45SE", NotationFault::NotANumber, "3x0"},
      {u"N95E/45SE", NotationFault::BearingOutOfRange, "95"},
      {u"N-5E/45SE", NotationFault::BearingOutOfRange, "-5"},
      {u"N30E/45", NotationFault::MissingQuadrant, "45"},
      {u"N30E/45NE", NotationFault::QuadrantAcrossStrike, "NE"},
      {u"N45E/45NE", NotationFault::QuadrantAcrossStrike, "NE"},
      {u"N0E/45N", NotationFault::QuadrantAcrossStrike, "N"},  // on the strike itself
      {u"120/45SE", NotationFault::QuadrantAcrossStrike, "SE"},  // 120 is then a strike
      {u"N30E/45NSE", NotationFault::NotAQuadrant, "NSE"},
      {u"N30E/45EN", NotationFault::NotAQuadrant, "EN"},
      {u"N30E/45XE", NotationFault::NotANumber, "45X"},
      {u"45\u2220120", NotationFault::DipOutOfRange, "120"},
      {u"N30E/95SE", NotationFault::DipOutOfRange, "95"},
      {u"120/-5", NotationFault::DipOutOfRange, "-5"},
      {u"100\u222045E", NotationFault::QuadrantAgainstDipDirection, "E"},
      {u"100\u222045NW", NotationFault::QuadrantAgainstDipDirection, "NW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(rt::Text(c.text)));
    // Only the DipDirection convention is tried here; as the 120/45SE case shows, a following
    // quadrant still turns the number into a strike.
    const angle::AttitudeReading reading = angle::readAttitude(c.text, FirstAngle::DipDirection);
    EXPECT_EQ(reading.error.fault, c.fault);
    EXPECT_EQ(partOf(c.text, reading.error), c.part);
  }
}

// In these texts, '/' or ∠ marks an attitude word; a d ' " angle and the empty text do not.
TEST_F(Notation, tells_an_attitude_word_from_an_angle) {
  EXPECT_TRUE(angle::isAttitudeWord(u"120/45"));
  EXPECT_TRUE(angle::isAttitudeWord(u"120\u222045"));
  EXPECT_FALSE(angle::isAttitudeWord(u"30d15'20\""));
  EXPECT_FALSE(angle::isAttitudeWord(u""));
}

// The results are the strike plus 90, brought into [0, 360): 270 gives 0, -90 gives 0, and 720
// gives 810, then 90.
TEST_F(Notation, turns_a_strike_into_a_dip_direction_within_a_turn) {
  const struct {
    double strike, dipDirection;
  } cases[] = {{0, 90}, {30, 120}, {270, 0}, {300, 30}, {-90, 0}, {-60, 30}, {359.5, 89.5}, {720, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strike);
    EXPECT_EQ(angle::dipDirectionFromStrike(c.strike), c.dipDirection);
  }
  // Just short of a whole turn rounds into it; it must not come out as 360.
  const double nearTurn = angle::dipDirectionFromStrike(-90.00000000000001);
  // Here strike plus 90 is about -1.4e-14, and 360 plus that rounds to exactly 360 in double. That
  // is why the bounds are checked here rather than an exact value.
  EXPECT_GE(nearTurn, 0.0);
  EXPECT_LT(nearTurn, 360.0);
}

}  // namespace

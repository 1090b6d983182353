/*
 * Tests angle::readCoordinate and angle::readLinePoint, the readers of map coordinates typed or
 * pasted from survey tables. Full-width digits, blanks and commas are taken as their ASCII forms.
 * A comma is accepted only as a thousands separator in groups of three before the point; any other
 * comma is refused rather than guessed at. readLinePoint splits the text into two numbers and
 * reports, in part, which side failed.
 */
#include "angle/map_coordinate.h"

#include <gtest/gtest.h>

#include "runtime/text.h"

namespace {

using angle::CoordinateFault;

TEST(MapCoordinate, reads_the_numbers_of_survey_tables) {
  const struct {
    std::u16string text;
    double value;
  } cases[] = {
      {u"3512345.25", 3512345.25},
      {u" -12.5 ", -12.5},
      {u"\u3000\uFF13\uFF15\uFF11\uFF12\uFF0E\uFF15", 3512.5},  // full width, as an IME types
      {u"3,512,345.25", 3512345.25},                            // a spreadsheet's thousands
      {u"-1,234", -1234},
      {u"512\uFF0C345", 512345},                                // full-width comma
      {u"1E3", 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.text));
    const angle::CoordinateReading r = angle::readCoordinate(c.text);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.value, c.value);
  }
}

// Each comma placement shown that is not a thousands grouping is MisplacedComma. 2e15 reads as a
// double yet is OutOfRange, so a bound on magnitude lies below it; nan does not count as a number.
TEST(MapCoordinate, refuses_what_it_could_only_misread) {
  const struct {
    std::u16string text;
    CoordinateFault fault;
  } cases[] = {
      {u"", CoordinateFault::Empty},
      {u" \u3000", CoordinateFault::Empty},
      {u"12a", CoordinateFault::NotANumber},
      {u"3512345,25", CoordinateFault::MisplacedComma},  // a decimal comma, or a lost digit
      {u"1,5", CoordinateFault::MisplacedComma},
      {u"1234,567", CoordinateFault::MisplacedComma},
      {u",123", CoordinateFault::MisplacedComma},
      {u"123,", CoordinateFault::MisplacedComma},
      {u"1,234.5,6", CoordinateFault::MisplacedComma},
      {u"1e400", CoordinateFault::OutOfRange},
      {u"2e15", CoordinateFault::OutOfRange},
      {u"nan", CoordinateFault::NotANumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.text));
    EXPECT_EQ(angle::readCoordinate(c.text).fault, c.fault);
  }
}

TEST(MapCoordinate, reads_a_line_point_as_two_numbers_in_the_order_written) {
  const struct {
    std::u16string text;
    double first, second;
    CoordinateFault fault;
    // 0 when the whole text is at fault (NotAPair), otherwise 1 or 2 for the side that failed.
    int part;
  } cases[] = {
      {u"3512345.2,512345.8", 3512345.2, 512345.8, CoordinateFault::None, 0},
      {u" 10 , -20 ", 10, -20, CoordinateFault::None, 0},
      {u"10\uFF0C20", 10, 20, CoordinateFault::None, 0},
      {u"10", 0, 0, CoordinateFault::NotAPair, 0},
      {u"1,234.5,600", 0, 0, CoordinateFault::NotAPair, 0},
      {u"x,20", 0, 0, CoordinateFault::NotANumber, 1},
      {u"10,", 0, 0, CoordinateFault::Empty, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::toUtf8(c.text));
    const angle::LinePointReading r = angle::readLinePoint(c.text);
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_EQ(r.part, c.part);
    // Values are compared only on success; failing cases list zeros that are never checked.
    if (r.ok()) {
      EXPECT_EQ(r.first, c.first);
      EXPECT_EQ(r.second, c.second);
    }
  }
}

}  // namespace

#pragma once
// Map coordinates as survey tables and command lines write them. A coordinate is a plain
// number as rt::textToDouble reads it (blanks around, full-width digits), and may carry
// thousands commas the way a spreadsheet's quoted cell shows them ("3,512,345.25"); a
// comma anywhere else could be a decimal comma, and is refused rather than guessed at.
// A line point is two coordinates joined by one comma ("3512345.2,512345.8"), in the
// order the table writes its X and Y; thousands commas are refused there, since they
// would make the joining comma ambiguous. The readers raise nothing.
#include <cstddef>
#include <string>
#include <string_view>

namespace angle {

enum class CoordinateFault {
  None,
  Empty,           // no text, or only blanks
  NotANumber,      // the text is no number
  OutOfRange,      // beyond ±1E15, far past any map and where projection loses all digits
  MisplacedComma,  // a comma that does not group thousands: "1,5", "12,34.5", "1,2345"
  NotAPair,        // a line point without exactly one comma between two numbers
};

struct CoordinateReading {
  double value = 0;
  CoordinateFault fault = CoordinateFault::None;
  bool ok() const noexcept { return fault == CoordinateFault::None; }
};

// The largest coordinate taken, in either direction.
inline constexpr double kLargestCoordinate = 1e15;

// One coordinate, as a table's cell holds it (its quotes already taken off).
CoordinateReading readCoordinate(std::u16string_view text);
// The same, without a copy of a text that holds no comma.
CoordinateReading readCoordinate(const std::u16string& text);

struct LinePointReading {
  double first = 0, second = 0;  // the two numbers in the order written
  CoordinateFault fault = CoordinateFault::None;
  int part = 0;  // 1 or 2: the number at fault; 0 for the whole text
  bool ok() const noexcept { return fault == CoordinateFault::None; }
};

// A line point "X,Y": two coordinates and one comma (or full-width comma) between them;
// blanks allowed around each number.
LinePointReading readLinePoint(std::u16string_view text);

}  // namespace angle

#pragma once
// The notations of field books, for the command line and its tables: strict angle texts
// and attitude words. An angle text is what the window's angle fields take, plus ° as the
// degrees mark; where the window's reading would skip part of a text, the text is refused
// with that part named. An attitude word holds a whole attitude: 120/45, 120∠45,
// N30E/45SE, N30°E/45°SE, 030/45SE, or a right-hand-rule strike and its dip. Values are
// read by Module1::DmsToDegrees, so an angle means here what it means in the window.
//
// The readers return a result holding the value, or the fault and the part of the text
// to blame (positions in UTF-16 units); they raise nothing. Each clears the float flags
// before it reads, as the window does when it takes a field's text.
#include <cstddef>
#include <string_view>

namespace angle {

enum class NotationFault {
  None,
  Empty,                // no text at all; the window's 0° for an empty field is not taken
  NotANumber,           // the part is no number
  OutOfRange,           // the part's number lies beyond the double range, or the text is
                        // too long for the window's 16-bit positions
  MarksOutOfOrder,      // the part, a minutes or seconds mark, comes before the mark it follows
  TextAfterSeconds,     // the part follows the seconds mark: the window would skip it
  BeyondTwoCharacters,  // the part follows the two characters the window takes as the
                        // minutes (or seconds) when their mark is missing: it would be skipped
  NoSeparator,          // an attitude word without / or ∠ between its two halves
  BearingOutOfRange,    // the part, a quadrant bearing's angle, lies outside 0..90°
  NotAQuadrant,         // the part, letters after the dip, is none of N S E W NE NW SE SW
  MissingQuadrant,      // the part, the dip after a quadrant bearing, names no quadrant
  QuadrantAcrossStrike, // the part, the dip's quadrant, does not lie on one side of the strike
  SixtyOrMore,          // the part, minutes or seconds, is 60 or more
  SignInside,           // the part, minutes or seconds, carries a sign of its own
  DipOutOfRange,        // the part, an attitude's dip, lies outside 0..90°
  QuadrantAgainstDipDirection,  // the part, the quadrant after AZ∠DIP, does not hold AZ
};

// What went wrong and where: the part is text[begin, begin + length).
struct NotationError {
  NotationFault fault = NotationFault::None;
  std::size_t begin = 0;
  std::size_t length = 0;
};

struct AngleReading {
  double degrees = 0;
  NotationError error;
  bool ok() const noexcept { return error.fault == NotationFault::None; }
};

struct AttitudeReading {
  double dipDirection = 0;  // decimal degrees
  double dip = 0;
  NotationError error;
  bool ok() const noexcept { return error.fault == NotationFault::None; }
};

// One angle text: decimal degrees, or DMS with d (or °) ' " and the input methods'
// marks, a leading minus for the whole angle ("-d30'" is minus half a degree). Refuses
// the empty text, any part the window would skip (TextAfterSeconds, BeyondTwoCharacters;
// blanks may be skipped), and minutes or seconds of 60 or more or with a sign.
AngleReading readAngle(std::u16string_view text);

// How the first number of an attitude word counts when no quadrant says otherwise.
enum class FirstAngle { DipDirection, Strike };

// True when text is an attitude word rather than one angle: it holds / or ∠ (or the
// full-width slash).
bool isAttitudeWord(std::u16string_view text) noexcept;

// One attitude word, its two halves separated by /, ∠ or the full-width slash:
// - AZ/DIP: dip direction and dip (first == DipDirection), or a right-hand-rule strike
//   and dip (first == Strike);
// - N30E/45SE: a quadrant bearing (N or S, 0..90°, E or W) as the strike, then the dip and
//   the quadrant it dips toward (N, S, E, W, NE, NW, SE, SW, either case), which must lie
//   on one side of the strike; without a quadrant the bearing counts only as a
//   right-hand-rule strike (first == Strike);
// - 030/45SE: an azimuth strike and the dip's quadrant, on one side of it.
// - AZ∠DIPQ, a dip direction, the dip and a quadrant, which must hold the dip direction
//   (two letters: the closed quadrant; one letter: that very direction).
// Each angle is read as readAngle reads it; the dip must lie in [0, 90]. A dip direction
// found from a strike lies in [0, 360); a dip direction given as such is kept as written.
AttitudeReading readAttitude(std::u16string_view text, FirstAngle first);

// The dip direction of a right-hand-rule strike: strike + 90°, brought into [0, 360).
double dipDirectionFromStrike(double strike) noexcept;

}  // namespace angle

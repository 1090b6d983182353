/*
 * Every read of a cell goes through cellText, which decodes one cell into text_. angleOf and read
 * parse that text, calculate runs the projection, and describe turns the RowError they filled into
 * a message. text_ is shared across these calls, and a notation error's positions point into it,
 * so describe must run before the next cell is read. columns_ holds one cell index per role,
 * negative when the role has no column. Every failing path returns false through fail or notation.
 */
#include "attitude_cells.h"

#include <algorithm>
#include <string_view>

#include "runtime/error.h"
#include "session.h"
#include "runtime/float_check.h"

namespace cli {
namespace {

using Role = BatchOptions::Role;

// Pure ASCII bytes are copied one to one, which skips UTF-8 decoding for the common case.
bool isAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

// The range is the main CJK ideograph block. One such character in any name is enough, and an
// empty header gives English.
Language tableLanguage(const table::Header& header) {
  for (const auto& name : header.names)
    for (const char16_t c : rt::fromUtf8(name))
      if (c >= 0x4E00 && c <= 0x9FFF) return Language::Chinese;
  return Language::English;
}

// text_ is emptied first, so a missing cell leaves no stale text. An empty cell also counts as
// blank, because all_of over nothing is true.
bool AttitudeCells::cellText(table::Row& row, int column) {
  text_.clear();
  if (column < 0 || column >= static_cast<int>(row.size())) return false;
  const std::string_view bytes = row.cell(static_cast<std::size_t>(column));
  if (isAscii(bytes))
    text_.assign(bytes.begin(), bytes.end());
  else
    text_ = rt::fromUtf8(bytes);
  return !std::ranges::all_of(text_, rt::isBlank);
}

// message is left as it was; fromNotation tells describe to explain the notation error against
// text_ instead.
bool AttitudeCells::notation(int column, const angle::NotationError& notation, RowError* error) {
  error->column = column;
  error->notation = notation;
  error->fromNotation = true;
  return false;
}

bool AttitudeCells::angleOf(table::Row& row, int column, double* degrees, RowError* error) {
  if (!cellText(row, column)) return fail(error, column, Message::BatchEmptyCell);
  const angle::AngleReading reading = angle::readAngle(text_);
  if (!reading.ok()) return notation(column, reading.error, error);
  *degrees = reading.degrees;
  return true;
}

// A single attitude cell takes precedence over separate columns, and options_.strike decides
// whether its first angle is a strike.
bool AttitudeCells::read(table::Row& row, double* A, double* B, RowError* error) {
  if (const int column = columns_[Role::Attitude]; column >= 0) {
    if (!cellText(row, column)) return fail(error, column, Message::BatchEmptyCell);
    const angle::AttitudeReading attitude = angle::readAttitude(
        text_, options_.strike ? angle::FirstAngle::Strike : angle::FirstAngle::DipDirection);
    if (!attitude.ok()) return notation(column, attitude.error, error);
    *A = attitude.dipDirection;
    *B = attitude.dip;
    return true;
  }
  const bool strike = columns_[Role::Strike] >= 0;
  const int first = strike ? columns_[Role::Strike] : columns_[Role::DipDirection];
  if (!angleOf(row, first, A, error)) return false;
  // A strike column always holds strikes; --strike also turns a dip-direction column's values into
  // strikes.
  if (strike || options_.strike) *A = angle::dipDirectionFromStrike(*A);
  if (!angleOf(row, columns_[Role::Dip], B, error)) return false;
  // The negated test also rejects NaN. A dip of 95 fails here with DipOutOfRange, blaming the dip
  // column.
  if (!(*B >= 0 && *B <= 90)) return fail(error, columns_[Role::Dip], Message::DipOutOfRange);
  return true;
}

bool AttitudeCells::calculate(double A, double B, double C, int sectionColumn, angle::CalculationResult* result,
                              RowError* error) {
  // Floating-point flags are cleared before the calculation, so flags left by earlier rows are not
  // counted against this one, and cleared again after a failure.
  rt::clearFloatFlags();
  angle::Input culprit = angle::Input::None;
  try {
    *result = angle::calculate(A, B, C, options_.ratio, &culprit);
    return true;
  } catch (const rt::Error& e) {
    rt::clearFloatFlags();
    const CalculationFailure failure = explainCalculation(e, culprit);
    // The cell to blame for the dip direction is the attitude cell when there is one, otherwise
    // the strike column or the dip-direction column, whichever the row was read from.
    const int attitude = columns_[Role::Attitude];
    const int dipDirection = attitude >= 0 ? attitude
                             : columns_[Role::Strike] >= 0 ? columns_[Role::Strike]
                                                           : columns_[Role::DipDirection];
    const int dip = attitude >= 0 ? attitude : columns_[Role::Dip];
    // With no input to blame (a vertical stratum along the section), the dip's cell is
    // named: it is the dip's doing as much as any cell's.
    return fail(error,
                failure.input == angle::Input::DipDirection ? dipDirection
                : failure.input == angle::Input::Section    ? sectionColumn
                                                            : dip,
                failure.problem);
  }
}

// A missing column gives an empty string, and blanks are trimmed. Cells "120" and "30" give
// "120∠30", or "120/30" when strikes are read.
std::string AttitudeCells::written(table::Row& row) {
  const auto cell = [&](int column) {
    return column < 0 ? std::string() : std::string(table::trimBlanks(row.cell(static_cast<std::size_t>(column))));
  };
  if (columns_[Role::Attitude] >= 0) return cell(columns_[Role::Attitude]);
  const bool strike = columns_[Role::Strike] >= 0;
  return cell(strike ? columns_[Role::Strike] : columns_[Role::DipDirection]) +
         (strike || options_.strike ? "/" : "∠") + cell(columns_[Role::Dip]);
}

std::string AttitudeCells::describe(table::Row& row, const RowError& error, Language language) {
  const std::string problem =
      error.fromNotation ? cli::describe(language, error.notation, text_) : format(language, error.message);
  // A negative column, such as a section given by option, leaves the problem without a cell name.
  if (error.column < 0) return problem;
  // The raw cell, untrimmed, is quoted in the message.
  const std::string cell(row.cell(static_cast<std::size_t>(error.column)));
  return format(language, Message::ArgumentError,
                {shown(header_.names[static_cast<std::size_t>(error.column)]), shown(cell), problem});
}

}  // namespace cli

#pragma once
// What the table commands share in a row: reading its attitude from the cells the columns
// name (dip direction and dip, strike and dip, or an attitude word), computing its
// apparent dip through angle::calculate, and telling why a row failed, in the table's
// language for its error cell and in the locale's for standard error:
//   dip "30dd": not an angle
#include <string>

#include "angle/attitude.h"
#include "angle/calculation.h"
#include "batch.h"
#include "batch_columns.h"
#include "messages.h"
#include "runtime/text.h"
#include "table/header.h"
#include "table/row_engine.h"

namespace cli {

// Why a row did not compute: the column to blame (-1 for none) and what is wrong with it.
struct RowError {
  int column = -1;
  angle::NotationError notation;  // when a cell's text was at fault
  Message message = Message::BatchEmptyCell;
  bool fromNotation = false;
};

// Chinese when a header name holds a Chinese character: the language of the cells and
// the pictures a command adds to the table.
Language tableLanguage(const table::Header& header);

class AttitudeCells {
 public:
  // options and header must outlive this; columns as findColumns found them.
  AttitudeCells(const BatchOptions& options, const Columns& columns, const table::Header& header)
      : options_(options), columns_(columns), header_(header) {}

  // The cell of column as a text (text()); false when the row has no such cell or it is
  // blank.
  bool cellText(table::Row& row, int column);
  const rt::Text& text() const { return text_; }

  // The angle in the cell of column; false with *error filled.
  bool angleOf(table::Row& row, int column, double* degrees, RowError* error);

  // The row's dip direction and dip in decimal degrees; false with *error filled.
  bool read(table::Row& row, double* dipDirection, double* dip, RowError* error);

  // The apparent dip in a section of direction `section` (degrees) from sectionColumn
  // (-1 when an option gave it); false with *error blaming the cell at fault.
  bool calculate(double dipDirection, double dip, double section, int sectionColumn,
                 angle::CalculationResult* result, RowError* error);

  // The attitude as the row writes it: the attitude cell, or the two cells joined by ∠
  // (dip direction) or / (strike). UTF-8.
  std::string written(table::Row& row);

  // The error as a cell or a message line; call it before another cell is read, since a
  // notation error's positions point into the last cell read.
  std::string describe(table::Row& row, const RowError& error, Language language);

  // Fills *error for column and message, and returns false.
  static bool fail(RowError* error, int column, Message message) {
    error->column = column;
    error->message = message;
    error->fromNotation = false;
    return false;
  }

 private:
  bool notation(int column, const angle::NotationError& notation, RowError* error);

  const BatchOptions& options_;
  Columns columns_;
  const table::Header& header_;
  rt::Text text_;  // the last cell read, which an error's positions point into
};

}  // namespace cli

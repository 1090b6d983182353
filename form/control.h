#pragma once
// What the handlers need of a text box, which each shell implements over its toolkit's
// own: its text, writing a text, its back colour, and the mark of a text that does not
// read. Pressing a button is the dispatch's business and needs nothing of the shell.
#include <cstdint>

#include "runtime/text.h"

namespace form {

class Control {
 public:
  virtual ~Control() = default;

  virtual rt::Text text() const = 0;
  // Writes value, to be read from its first character. An empty value empties the field
  // as an edit the user can undo. Writing runs no handler: the dispatch runs Change.
  virtual void setText(const rt::Text& value) = 0;
  // value as the description's colours are written (top bit: a system colour).
  virtual void setBackColor(std::uint32_t value) = 0;
  // Shows that the field's text does not read, with the message for it (its first line,
  // summaryOf, is the problem in short), taking no focus and no key; unmark takes the
  // mark away and does nothing on a field without one.
  virtual void mark(const rt::Text& message) = 0;
  virtual void unmark() = 0;
};

}  // namespace form

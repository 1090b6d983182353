#pragma once
// How a runtime error reaches the user: the dispatch hands each error a handler raises to
// an ErrorReporter, which a shell implements with its message box; tests record them. The
// message text is made here, so every shell words an error alike.
#include <string>

#include "runtime/error.h"
#include "runtime/text.h"

namespace form {

struct ErrorReport {
  rt::ErrorKind kind;
  std::string field;  // name of the field whose text caused it ("Text5"); empty if unknown
  rt::Text caption;   // that field's caption ("岩层倾角"); empty if unknown
  rt::Text text;      // the field's text when the error arose
};

class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void report(const ErrorReport& error) = 0;
};

// The message for an error, in Chinese: what went wrong and, where known, which field and
// what it holds, on lines of their own. Never fails.
rt::Text errorMessage(const ErrorReport& error);

// The first line of a message: what went wrong, without the field and its text.
rt::Text summaryOf(const rt::Text& message);

// A user's text as messages quote it: whole characters only, at most 40 of them (and 200
// UTF-16 units, for a pasted pile of combining marks) and "…" after a longer one, hidden
// characters named (⟨U+00A0⟩), and isolated (FSI ... PDI) so that no right-to-left letter
// or override in it reorders the quotes and the words around it.
rt::Text quoted(const rt::Text& text);

}  // namespace form

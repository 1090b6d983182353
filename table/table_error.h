#pragma once
// Why a table's run cannot go on: the input cannot be read, the output cannot be
// written, or the table is not one the reader takes. Commands turn it into words.
#include <string>

namespace table {

struct TableError {
  enum class Kind {
    CannotRead,     // path: the input; error: the system's reason
    CannotWrite,    // path: the output; error: the system's reason
    CannotWriteIn,  // path: the folder the output goes in; error: the system's reason
    OutputIsInput,  // path: the output, the input file under another name
    StdoutIsInput,  // path: the input, which standard output also is
    EmptyTable,     // path: the input, which has no header line
    Utf16,          // path: the input, in UTF-16
    NoConverter,    // the system cannot convert the table's encoding
    OutOfMemory,    // line: the row that needed more memory than there is
  };
  Kind kind;
  std::string path;  // as given, bytes kept; empty for standard input or output
  int error = 0;     // errno, for CannotRead, CannotWrite and CannotWriteIn
  std::size_t line = 0;
};

}  // namespace table

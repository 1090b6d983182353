#pragma once
// The one thing the drawing needs from the system: a character in GBK (code page 936), the
// code page drafting programs read DXF R12 texts in. One small function, so each system's
// build brings its own: iconv on POSIX, WideCharToMultiByte on Windows.
#include <string>

namespace drawing {

// Appends c in GBK to out; false, with out unchanged, when GBK has no such character (or
// the system cannot convert).
bool appendGbk(char32_t c, std::string& out);

}  // namespace drawing

/*
 * Converts between the runtime's UTF-16 Text and UTF-8 bytes, one code point at a time. toUtf8
 * joins surrogate pairs itself and writes one to four bytes per code point. fromUtf8 relies on
 * decodeUtf8 to validate each character and splits code points above U+FFFF back into pairs.
 * Neither direction fails: bad input yields U+FFFD.
 */
#include "text.h"

#include "utf8.h"

namespace rt {

std::string toUtf8(const Text& text) {
  std::string out;
  // Every UTF-16 unit gives at least one byte, so this is only a starting size.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // Reached by a high surrogate with no low one after it, or by a low surrogate standing
      // alone.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

Text fromUtf8(std::string_view utf8) {
  Text out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const Utf8Char decoded = decodeUtf8(utf8.substr(i));
    // Exactly one byte is replaced and skipped, so decoding resumes at the very next byte.
    if (decoded.length == 0) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    i += decoded.length;
    char32_t c = decoded.codePoint;
    if (c >= 0x10000) {
      c -= 0x10000;
      // Example: U+1F600 less 0x10000 is 0xF600, which gives the units 0xD83D and 0xDE00.
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace rt

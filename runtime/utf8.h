#pragma once
// The one UTF-8 decoder every reader uses. Strict: no overlong forms, no surrogates,
// nothing past U+10FFFF, so "\xC0\xB1" is no "1" and a text means what its bytes say.
#include <cstddef>
#include <string_view>

namespace rt {

// The character that starts bytes: its code point and its length in bytes. Length 0 when
// no valid character starts there (a stray byte, an overlong form, a surrogate, or a
// character cut short by the end of bytes; cutShort, when given, tells the last apart).
struct Utf8Char {
  char32_t codePoint = 0;
  std::size_t length = 0;
};
Utf8Char decodeUtf8(std::string_view bytes, bool* cutShort = nullptr) noexcept;

// The length of the valid UTF-8 that starts bytes: bytes.size() when all of it is. When
// what follows is a character cut short by the end of bytes, *cutShort is set.
std::size_t utf8Length(std::string_view bytes, bool* cutShort) noexcept;

// True when bytes is valid UTF-8, whole.
bool isUtf8(std::string_view bytes) noexcept;

}  // namespace rt

#pragma once
// Text: the UTF-16 strings that fields and runtime operations pass around, and the
// few whole-text operations the program needs (comparison with the empty text,
// UTF-8 conversion for messages and tests).
#include <string>
#include <string_view>

namespace rt {

using Text = std::u16string;

// True for the text of no characters; a text of blanks is not empty.
inline bool isEmpty(const Text& text) noexcept { return text.empty(); }

// The blanks a number text may have around it: space, tab and every other Unicode space
// separator (Zs): the ideographic space a Chinese input method types, and the no-break
// and fixed-width spaces that text copied from a web page or a word processor carries.
constexpr bool isBlank(char16_t c) noexcept {
  return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u1680' ||
         (c >= u'\u2000' && c <= u'\u200A') || c == u'\u202F' || c == u'\u205F' ||
         c == u'\u3000';
}

// UTF-8 <-> UTF-16. An unpaired surrogate becomes U+FFFD in UTF-8; each byte that starts
// no valid UTF-8 character (rt::decodeUtf8) becomes U+FFFD in UTF-16. Never fails.
std::string toUtf8(const Text& text);
Text fromUtf8(std::string_view utf8);

}  // namespace rt

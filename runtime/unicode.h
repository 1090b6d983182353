#pragma once
// What messages need to quote a user's text faithfully: where one character as the user
// sees it (an extended grapheme cluster: a letter and its accents, an emoji sequence, a
// flag) ends, and which characters cannot be seen and are named by code point instead.
// Both the window and the command line quote with these, so they name characters alike.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// True for a character a message names by code point rather than shows: controls (C0,
// DEL, C1), surrogates, line and paragraph separators, format characters (direction marks
// and overrides, zero-width spaces and joiners, the byte-order mark, the soft hyphen) and
// every space but U+0020 and the ideographic space U+3000, which a Chinese input method
// types and which shows as the wide blank it is; and the blank Hangul fillers.
bool isHiddenCharacter(char32_t c) noexcept;

// The end of the user-perceived character that starts at begin in text, UTF-16: an index
// after begin, or text.size(). An unpaired surrogate is a character of its own. begin must
// be below text.size().
std::size_t graphemeEnd(std::u16string_view text, std::size_t begin) noexcept;

// "⟨U+00A0⟩": a character by its code point, at least four hex digits.
std::string codePointName(char32_t c);

}  // namespace rt

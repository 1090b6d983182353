#pragma once
// Text search and extraction with 1-based positions.
#include <cstdint>

#include "text.h"

namespace rt {

// The case rule of the angle marks: ASCII and full-width Latin capitals become their small
// letters; every other character stays as it is.
constexpr char16_t foldCase(char16_t c) noexcept {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + (u'a' - u'A'));
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);  // full-width A..Z
  return c;
}

// The first length characters of text (all of it when shorter). InvalidArgument for a
// negative length.
Text leftPart(const Text& text, std::int16_t length);

// length characters from the 1-based start; empty when start lies past the end, shorter
// when the text ends first. InvalidArgument for a start below 1 or a negative length.
Text substring(const Text& text, std::int16_t start, std::int16_t length);

}  // namespace rt

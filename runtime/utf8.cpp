/*
 * Decodes strict UTF-8 one character at a time and measures how much of a byte string is valid.
 * decodeUtf8 reads the lead byte to get the length and its payload bits. It narrows the allowed
 * range of the second byte to refuse overlong forms, surrogates and values past U+10FFFF, then
 * folds in the continuation bytes. utf8Length steps through with it and stops at the first
 * failure.
 */
#include "utf8.h"

#include <cstdint>

namespace rt {

Utf8Char decodeUtf8(std::string_view bytes, bool* cutShort) noexcept {
  if (cutShort) *cutShort = false;
  if (bytes.empty()) return {};
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length;
  char32_t c;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 could only start overlong two-byte forms; they fall to the final else along with
  // continuation bytes and F5 to FF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return {};
  }
  for (std::size_t k = 1; k < length; ++k) {
    // Only running out of bytes sets cutShort; a bad earlier byte has already returned.
    if (k == bytes.size()) {
      if (cutShort) *cutShort = true;
      return {};
    }
    const auto next = static_cast<std::uint8_t>(bytes[k]);
    if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return {};
    // Example: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    c = (c << 6) | (next & 0x3F);
  }
  return {c, length};
}

std::size_t utf8Length(std::string_view bytes, bool* cutShort) noexcept {
  *cutShort = false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Char c = decodeUtf8(bytes.substr(i), cutShort);
    // Returns the offset of the first invalid character, and *cutShort tells whether it was only
    // cut short.
    if (c.length == 0) return i;
    i += c.length;
  }
  return i;
}

bool isUtf8(std::string_view bytes) noexcept {
  bool cutShort;
  // A cut-short tail also leaves the length below the size, so the flag is not needed here.
  return utf8Length(bytes, &cutShort) == bytes.size();
}

}  // namespace rt

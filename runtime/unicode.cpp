/*
 * Classifies code points by binary search in sorted range tables and walks UTF-16 text one
 * extended grapheme cluster at a time. graphemeEnd decodes each code point with codePointAt and
 * looks up its break property with breakOf. It then applies the pair rules, tracking the emoji-ZWJ
 * and regional-indicator state they depend on. codePointName formats a code point for messages.
 */
#include "unicode.h"

#include <algorithm>
#include <cstdio>

#include "unicode_tables.h"

namespace rt {
namespace {

using unicode::GraphemeBreak;

GraphemeBreak breakOf(char32_t c) noexcept {
  // Precomposed Hangul syllables are computed rather than looked up: every 28th one from U+AC00
  // has no final consonant and is LV, the rest are LVT. Example: U+AC01 gives 1 % 28, so LVT.
  if (c >= 0xAC00 && c <= 0xD7A3)
    return (c - 0xAC00) % 28 == 0 ? GraphemeBreak::LV : GraphemeBreak::LVT;
  const auto* end = unicode::kBreakRanges + unicode::kBreakRangeCount;
  // upper_bound finds the first range starting after c, so the range before it is the only one
  // that can hold c; the table must be sorted by first with no overlaps.
  const auto* range = std::upper_bound(unicode::kBreakRanges, end, c,
                                       [](char32_t v, const auto& r) { return v < r.first; });
  if (range == unicode::kBreakRanges) return GraphemeBreak::Other;
  --range;
  // Past the previous range's end, c lies in a gap between ranges.
  return c <= range->last ? range->value : GraphemeBreak::Other;
}

// The code point at i and the units it takes; a lone surrogate stands for itself.
std::pair<char32_t, std::size_t> codePointAt(std::u16string_view text, std::size_t i) noexcept {
  const char32_t c = text[i];
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
      text[i + 1] <= 0xDFFF)
    return {0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00), 2};
  return {c, 1};
}

bool isControl(GraphemeBreak b) noexcept {
  return b == GraphemeBreak::Control || b == GraphemeBreak::CR || b == GraphemeBreak::LF;
}

}  // namespace

bool isHiddenCharacter(char32_t c) noexcept {
  const auto* end = unicode::kHiddenRanges + unicode::kHiddenRangeCount;
  const auto* range = std::upper_bound(unicode::kHiddenRanges, end, c,
                                       [](char32_t v, const auto& r) { return v < r.first; });
  return range != unicode::kHiddenRanges && c <= (range - 1)->last;
}

// The rules of UAX #29 for extended grapheme clusters, GB3 to GB999, in their order.
std::size_t graphemeEnd(std::u16string_view text, std::size_t begin) noexcept {
  auto [first, length] = codePointAt(text, begin);
  GraphemeBreak before = breakOf(first);
  std::size_t i = begin + length;
  bool pictographicRun = before == GraphemeBreak::ExtendedPictographic;  // ExtPict Extend*
  bool pictographicZwj = false;  // ExtPict Extend* ZWJ just seen
  // The count of regional indicators in the run just before i.
  int regionalIndicators = before == GraphemeBreak::RegionalIndicator ? 1 : 0;
  while (i < text.size()) {
    const auto [c, units] = codePointAt(text, i);
    const GraphemeBreak after = breakOf(c);
    bool joins;
    // Tested in the rules' order, so an earlier rule wins: CR LF, breaks around controls, Hangul
    // sequences, extenders and prepend, emoji ZWJ, regional indicators, and otherwise a break.
    if (before == GraphemeBreak::CR && after == GraphemeBreak::LF) joins = true;
    else if (isControl(before) || isControl(after)) joins = false;
    else if (before == GraphemeBreak::L &&
             (after == GraphemeBreak::L || after == GraphemeBreak::V ||
              after == GraphemeBreak::LV || after == GraphemeBreak::LVT))
      joins = true;
    else if ((before == GraphemeBreak::LV || before == GraphemeBreak::V) &&
             (after == GraphemeBreak::V || after == GraphemeBreak::T))
      joins = true;
    else if ((before == GraphemeBreak::LVT || before == GraphemeBreak::T) && after == GraphemeBreak::T)
      joins = true;
    else if (after == GraphemeBreak::Extend || after == GraphemeBreak::ZWJ ||
             after == GraphemeBreak::SpacingMark || before == GraphemeBreak::Prepend)
      joins = true;
    else if (pictographicZwj && after == GraphemeBreak::ExtendedPictographic) joins = true;
    else if (before == GraphemeBreak::RegionalIndicator && after == GraphemeBreak::RegionalIndicator)
      joins = regionalIndicators % 2 == 1;
    else joins = false;
    if (!joins) break;
    // Set only when this ZWJ ends an ExtPict Extend* run, so that a following pictograph joins;
    // any other step clears it.
    pictographicZwj = pictographicRun && after == GraphemeBreak::ZWJ;
    pictographicRun = after == GraphemeBreak::ExtendedPictographic ||
                      (pictographicRun && after == GraphemeBreak::Extend);
    // Example: for indicators A B C, the count after A is 1, so B joins; after B it is 2, so C
    // starts a new cluster.
    regionalIndicators = after == GraphemeBreak::RegionalIndicator ? regionalIndicators + 1 : 0;
    before = after;
    i += units;
  }
  // Always past begin, because the first code point is consumed before the loop.
  return i;
}

std::string codePointName(char32_t c) {
  char digits[16];
  // %04X pads to four digits and prints more when needed, so U+1F600 becomes "⟨U+1F600⟩"; 16 bytes
  // hold any 32-bit value.
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
  return "⟨U+" + std::string(digits) + "⟩";
}

}  // namespace rt

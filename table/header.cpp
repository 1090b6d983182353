/*
 * Compares header names leniently. trimBlanks strips ASCII and ideographic blanks, and
 * normalizeName reduces a name to the key used for comparison. columnNamed resolves an argument
 * either as a 1-based number or by comparing keys with each header name in order.
 */
#include "header.h"

namespace table {

std::string_view trimBlanks(std::string_view s) {
  for (;;) {
    if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    else if (s.starts_with("\u3000")) s.remove_prefix(3);
    else if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    else if (s.ends_with("\u3000")) s.remove_suffix(3);
    else return s;
  }
}

std::string normalizeName(std::string_view utf8) {
  utf8 = trimBlanks(utf8);
  const struct {
    std::string_view open, close;
  } brackets[] = {{"(", ")"}, {"（", "）"}, {"[", "]"}};
  for (const auto& b : brackets) {
    const std::size_t open = utf8.rfind(b.open);
    // open > 0 keeps a wholly bracketed name intact. Only the first bracket kind whose close ends
    // the name is cut, at its last opening bracket, so "dip [deg]" becomes "dip".
    if (utf8.ends_with(b.close) && open != std::string_view::npos && open > 0) {
      utf8 = trimBlanks(utf8.substr(0, open));
      break;
    }
  }
  std::string name;
  // Bytes outside ASCII pass through unchanged, so only ASCII case and separators are folded.
  for (char c : utf8) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '_' || c == '-' || c == '\t') c = ' ';
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name.push_back(c);
  }
  if (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::optional<std::size_t> columnNamed(const Header& header, std::string_view given) {
  // An all-digit argument is never compared as a name.
  const bool number = !given.empty() && given.find_first_not_of("0123456789") == std::string_view::npos;
  if (number) {
    std::size_t value = 0;
    for (const char c : given.substr(0, 10)) value = value * 10 + static_cast<std::size_t>(c - '0');
    // Ten or more digits, 0, or a number past the last column give nothing; "3" gives index 2.
    if (given.size() <= 9 && value >= 1 && value <= header.names.size()) return value - 1;
    return std::nullopt;
  }
  const std::string wanted = normalizeName(given);
  for (std::size_t i = 0; i < header.names.size(); ++i)
    if (normalizeName(header.names[i]) == wanted) return i;
  return std::nullopt;
}

}  // namespace table

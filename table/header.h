#pragma once
// A table's header as commands read it, and the way they compare its names, so a column
// is found whatever its case, separators, surrounding blanks or unit.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encoding.h"

namespace table {

struct Header {
  std::vector<std::string> names;  // each cell's text in UTF-8, blanks trimmed
  Encoding encoding = Encoding::Utf8;  // the table's
  bool encodingGuessed = false;        // told from the bytes, not given
};

// s without the spaces, tabs and ideographic spaces around it.
std::string_view trimBlanks(std::string_view s);

// A header name as it is compared: blanks trimmed, a unit in brackets at the end dropped
// ("倾角(°)", "dip [deg]"), ASCII lower-cased, '_' and '-' read as spaces, runs of spaces
// as one.
std::string normalizeName(std::string_view utf8);

// The column that given names: a 1-based number, or a header name as normalizeName
// compares them (the first such column). Nothing when there is none.
std::optional<std::size_t> columnNamed(const Header& header, std::string_view given);

}  // namespace table

#include "output.h"

#include <charconv>
#include <cmath>

namespace drawing {

Output& Output::number(double value, int decimals) {
  // A minus zero, or a value that rounds to zero, is written "0".
  if (!std::isfinite(value) || std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
  char text[400];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return *this << "0";
  char* last = end;
  if (std::string_view(text, static_cast<std::size_t>(end - text)).find('.') != std::string_view::npos) {
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
  }
  return *this << std::string_view(text, static_cast<std::size_t>(last - text));
}

}  // namespace drawing

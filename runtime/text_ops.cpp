#include "text_ops.h"

#include "error.h"

namespace rt {

long long search(const Text& text, const Text& needle) {
  if (needle.empty() || needle.size() > text.size()) return 0;
  const std::size_t last = text.size() - needle.size();
  for (std::size_t i = 0; i <= last; ++i) {
    std::size_t k = 0;
    while (k < needle.size() && foldCase(text[i + k]) == foldCase(needle[k])) ++k;
    if (k == needle.size()) return static_cast<long long>(i) + 1;
  }
  return 0;
}

Text leftPart(const Text& text, std::int16_t length) {
  if (length < 0) raise(ErrorKind::InvalidArgument);
  return text.substr(0, static_cast<std::size_t>(length));
}

Text substring(const Text& text, std::int16_t start, std::int16_t length) {
  if (start < 1 || length < 0) raise(ErrorKind::InvalidArgument);
  const auto from = static_cast<std::size_t>(start - 1);
  if (from >= text.size()) return Text();
  return text.substr(from, static_cast<std::size_t>(length));
}

}  // namespace rt

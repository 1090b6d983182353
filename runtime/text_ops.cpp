/*
 * Extracts parts of a Text by 1-based position, refusing negative lengths and starts below 1 with
 * InvalidArgument.
 */
#include "text_ops.h"

#include "error.h"

namespace rt {

Text leftPart(const Text& text, std::int16_t length) {
  if (length < 0) raise(ErrorKind::InvalidArgument);
  return text.substr(0, static_cast<std::size_t>(length));
}

Text substring(const Text& text, std::int16_t start, std::int16_t length) {
  if (start < 1 || length < 0) raise(ErrorKind::InvalidArgument);
  const auto from = static_cast<std::size_t>(start - 1);
  // substr would throw std::out_of_range for a start past the size, so that case returns early.
  if (from >= text.size()) return Text();
  return text.substr(from, static_cast<std::size_t>(length));
}

}  // namespace rt

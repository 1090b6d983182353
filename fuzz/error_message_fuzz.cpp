// The error message of any text a user may paste: it keeps its number of lines, every
// character cluster ends past where it starts, and the quote between the isolates holds
// no character that is hidden, but a joiner or a tag inside the character it belongs to.
#include "form/error_report.h"
#include "fuzz_input.h"
#include "runtime/unicode.h"

namespace {

using fuzz::require;

std::size_t lines(const rt::Text& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const rt::Text text = fuzz::decodeText(data, size);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = rt::graphemeEnd(text, i);
    if (end <= i || end > text.size())
      require(false, "a character ends past its start, within the text",
              fuzz::describe(text) + " at " + std::to_string(i));
    i = end;
  }
  static const std::size_t plainLines =
      lines(form::errorMessage({rt::ErrorKind::TypeMismatch, "Text5", u"岩层倾角", u"x"}));
  const rt::Text message =
      form::errorMessage({rt::ErrorKind::TypeMismatch, "Text5", u"岩层倾角", text});
  require(lines(message) == plainLines, "the text adds no line to the message", fuzz::describe(text));
  const std::size_t open = message.rfind(u"“\u2068");
  const std::size_t close = message.rfind(u'\u2069');
  require(open != rt::Text::npos && close != rt::Text::npos && close > open,
          "the quote is isolated", fuzz::describe(text));
  for (std::size_t i = open + 2; i < close; ++i) {
    char32_t c = message[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < close && message[i + 1] >= 0xDC00 &&
        message[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (message[i + 1] - 0xDC00);
      ++i;
    }
    const bool joiner = c == 0x200D || (c >= 0xE0020 && c <= 0xE007F);
    if (!joiner && rt::isHiddenCharacter(c))
      require(false, "the quote shows no hidden character",
              fuzz::describe(text) + " shows " + rt::codePointName(c));
  }
  return 0;
}

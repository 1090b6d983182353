// Text to double and text to single: any text gives a finite number or raises type
// mismatch or overflow; the two readers agree on what a number is; the display text of
// every finite double, and the text of every single, read back to themselves. And the one
// UTF-8 decoder: the same bytes as UTF-8 decode only to characters whose shortest form
// they are, and valid UTF-8 goes through UTF-16 and back unchanged.
#include <cmath>
#include <cstring>
#include <limits>

#include "fuzz_input.h"
#include "runtime/convert.h"
#include "runtime/text.h"
#include "runtime/utf8.h"

namespace {

using fuzz::require;

bool documentedKind(rt::ErrorKind kind) {
  return kind == rt::ErrorKind::TypeMismatch || kind == rt::ErrorKind::Overflow;
}

std::string number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

void displayTextReadsBack(double value) {
  const rt::Text shown = rt::displayText(value);
  const auto back = fuzz::attempt([&] { return rt::textToDouble(shown); });
  require(back.ok, "display text reads back", number(value) + " shows " + fuzz::describe(shown));
  require(rt::displayText(back.value) == shown, "display text of the read-back value is the same",
          number(value) + " shows " + fuzz::describe(shown) + ", reads back as " +
              number(back.value));
  // Fifteen significant digits: within half a unit of the fifteenth, plus the read-back rounding.
  if (std::fabs(value) >= std::numeric_limits<double>::min())
    require(std::fabs(back.value - value) <= std::fabs(value) * 5.5e-15,
            "display text is near the value",
            number(value) + " reads back as " + number(back.value));
}

void singleTextReadsBack(float value) {
  const rt::Text shown = rt::singleToText(value);
  const auto back = fuzz::attempt([&] { return rt::textToSingle(shown); });
  require(back.ok && back.value == value, "single text reads back to the same single",
          number(value) + " shows " + fuzz::describe(shown));
}

void decodesStrictly(std::string_view bytes) {
  bool valid = true;
  for (std::size_t i = 0; i < bytes.size();) {
    const rt::Utf8Char c = rt::decodeUtf8(bytes.substr(i));
    if (c.length == 0) {
      valid = false;
      ++i;
      continue;
    }
    require(c.codePoint <= 0x10FFFF && (c.codePoint < 0xD800 || c.codePoint > 0xDFFF),
            "a decoded character is a Unicode scalar value", std::string(bytes));
    const rt::Text unit = rt::fromUtf8(bytes.substr(i, c.length));
    require(rt::toUtf8(unit) == bytes.substr(i, c.length), "a decoded character is in its shortest form",
            std::string(bytes));
    i += c.length;
  }
  require(rt::isUtf8(bytes) == valid, "isUtf8 agrees with the decoder", std::string(bytes));
  if (valid) require(rt::toUtf8(rt::fromUtf8(bytes)) == bytes, "valid UTF-8 goes through UTF-16 unchanged",
                     std::string(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  decodesStrictly({reinterpret_cast<const char*>(data), size});
  const rt::Text text = fuzz::decodeText(data, size);
  const auto asDouble = fuzz::attempt([&] { return rt::textToDouble(text); });
  const auto asSingle = fuzz::attempt([&] { return rt::textToSingle(text); });

  require(asDouble.ok ? std::isfinite(asDouble.value) : documentedKind(asDouble.kind),
          "text to double gives a finite number or a documented error", fuzz::describe(text));
  require(asSingle.ok ? std::isfinite(asSingle.value) : documentedKind(asSingle.kind),
          "text to single gives a finite number or a documented error", fuzz::describe(text));

  // Both read one grammar, so they differ only where the single range ends.
  const bool doubleIsNumber = asDouble.ok || asDouble.kind == rt::ErrorKind::Overflow;
  const bool singleIsNumber = asSingle.ok || asSingle.kind == rt::ErrorKind::Overflow;
  require(doubleIsNumber == singleIsNumber, "double and single take the same texts as numbers",
          fuzz::describe(text));
  // Values from 2^128 - 2^103 up round to infinity as singles.
  const double singleLimit = 0x1p128 - 0x1p103;
  if (asDouble.ok && asSingle.ok) {
    require(std::fabs(asDouble.value) <= singleLimit, "a single in range is a double in range",
            fuzz::describe(text));
    // Rounding the double to single may round twice, so allow the neighbouring single.
    const float viaDouble = static_cast<float>(asDouble.value);
    require(asSingle.value == viaDouble ||
                asSingle.value == std::nextafter(viaDouble, asSingle.value),
            "double and single read the same number", fuzz::describe(text) + " reads " +
                number(asDouble.value) + " and " + number(asSingle.value));
  }
  if (asDouble.ok && !asSingle.ok)
    require(std::fabs(asDouble.value) >= singleLimit, "a single overflows only beyond its range",
            fuzz::describe(text) + " reads " + number(asDouble.value));
  if (!asDouble.ok && asDouble.kind == rt::ErrorKind::Overflow)
    require(!asSingle.ok, "a double overflow is a single overflow", fuzz::describe(text));

  if (asDouble.ok) displayTextReadsBack(asDouble.value);
  if (asSingle.ok) singleTextReadsBack(asSingle.value);

  // The raw bytes as numbers reach values that few texts spell.
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    if (std::isfinite(raw)) displayTextReadsBack(raw);
    float rawSingle;
    std::memcpy(&rawSingle, data, sizeof rawSingle);
    if (std::isfinite(rawSingle)) singleTextReadsBack(rawSingle);
  }
  return 0;
}

// DmsToDegrees on any UTF-16 text: a finite number of degrees, or one of the errors its
// failure table allows (type mismatch, overflow, invalid argument), never another error
// or a crash. A text without a degrees mark reads as text to double reads it.
#include <cmath>

#include "angle/module1.h"
#include "fuzz_input.h"
#include "runtime/convert.h"
#include "runtime/float_check.h"

namespace {

bool allowedKind(rt::ErrorKind kind) {
  return kind == rt::ErrorKind::TypeMismatch || kind == rt::ErrorKind::Overflow ||
         kind == rt::ErrorKind::InvalidArgument;
}

bool hasDegreesMark(const rt::Text& text) {
  return text.find_first_of(u"dD\uFF44\uFF24") != rt::Text::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const rt::Text text = fuzz::decodeText(data, size);
  rt::clearFloatFlags();
  const auto degrees =
      fuzz::attempt([&] { return rt::variantToDouble(Module1::DmsToDegrees(text)); });
  fuzz::require(degrees.ok ? std::isfinite(degrees.value) : allowedKind(degrees.kind),
                "DmsToDegrees gives finite degrees or an error of its failure table",
                fuzz::describe(text) +
                    (degrees.ok ? "" : std::string(" raised ") + rt::errorKindName(degrees.kind)));

  if (!hasDegreesMark(text)) {
    rt::clearFloatFlags();
    // The empty degrees part counts as 0.
    const auto plain = fuzz::attempt([&] { return rt::textToDouble(text.empty() ? u"0" : text); });
    fuzz::require(plain.ok == degrees.ok && (plain.ok ? plain.value == degrees.value
                                                     : plain.kind == degrees.kind),
                  "a text without a degrees mark reads as a plain number", fuzz::describe(text));
  }
  return 0;
}

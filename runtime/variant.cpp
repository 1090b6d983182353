/*
 * Takes a Variant's double or text out, converting the other alternative through textToDouble or
 * displayText.
 */
#include "variant.h"

#include "convert.h"

namespace rt {

double variantToDouble(const Variant& v) {
  if (const auto* d = std::get_if<double>(&v.value())) return *d;
  return textToDouble(std::get<Text>(v.value()));
}

Text variantToText(const Variant& v) {
  if (const auto* t = std::get_if<Text>(&v.value())) return *t;
  return displayText(std::get<double>(v.value()));
}

Text variantToText(Variant&& v) {
  // The text is moved out rather than copied; a double goes through the const overload.
  if (v.isText()) return std::get<Text>(std::move(v).value());
  return variantToText(static_cast<const Variant&>(v));
}

}  // namespace rt

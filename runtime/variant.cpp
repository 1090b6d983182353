#include "variant.h"

#include "convert.h"

namespace rt {

double variantToDouble(const Variant& v) {
  if (const auto* d = std::get_if<double>(&v.value())) return *d;
  if (const auto* i = std::get_if<std::int16_t>(&v.value())) return *i;
  return textToDouble(std::get<Text>(v.value()));
}

Text variantToText(const Variant& v) {
  if (const auto* t = std::get_if<Text>(&v.value())) return *t;
  if (const auto* d = std::get_if<double>(&v.value())) return displayText(*d);
  return wholeToText(std::get<std::int16_t>(v.value()));
}

Text variantToText(Variant&& v) {
  if (v.isText()) return std::get<Text>(std::move(v).value());
  return variantToText(static_cast<const Variant&>(v));
}

}  // namespace rt

#pragma once
// Variant: the runtime's tagged value, holding a double or a text.
// The angle functions return one; callers take the value out at once.
#include <utility>
#include <variant>

#include "text.h"

namespace rt {

class Variant {
 public:
  Variant(double value) : value_(value) {}  // NOLINT: implicit on purpose, like the runtime's
  Variant(Text value) : value_(std::move(value)) {}  // NOLINT

  bool isText() const noexcept { return std::holds_alternative<Text>(value_); }

  const std::variant<double, Text>& value() const& noexcept { return value_; }
  std::variant<double, Text>&& value() && noexcept { return std::move(value_); }

 private:
  std::variant<double, Text> value_;
};

// The value as a double: a text is read with textToDouble (and fails as it does).
double variantToDouble(const Variant& v);

// The value as a text: a double is given its display text.
Text variantToText(const Variant& v);
// The same for a variant about to be released: a text is moved out, not copied.
Text variantToText(Variant&& v);

}  // namespace rt

/*
 * Checks converting variants that hold a number or a text to double and to text, and that a
 * temporary variant gives the same text as a kept one.
 */
#include "runtime/variant.h"
#include "support/float_flags.h"

namespace {

TEST(Variant, converts_each_kind_to_double_and_text) {
  EXPECT_EQ(rt::variantToDouble(rt::Variant(2.5)), 2.5);
  EXPECT_EQ(rt::variantToDouble(rt::Variant(rt::Text(u"2.5"))), 2.5);
  EXPECT_EQ(rt::variantToText(rt::Variant(2.5)), u"2.5");
  EXPECT_EQ(rt::variantToText(rt::Variant(rt::Text(u"x"))), u"x");
  EXPECT_RT_ERROR(rt::variantToDouble(rt::Variant(rt::Text(u"x"))), rt::ErrorKind::TypeMismatch);
}

TEST(Variant, gives_the_same_text_from_a_variant_about_to_be_released) {
  const rt::Variant kept(rt::Text(u"30\u00B015'20\""));
  // Variant(kept) is a temporary that is destroyed after the conversion, yet the text must match
  // the kept one's.
  EXPECT_EQ(rt::variantToText(rt::Variant(kept)), rt::variantToText(kept));
  EXPECT_EQ(rt::variantToText(rt::Variant(2.5)), u"2.5");
}

}  // namespace

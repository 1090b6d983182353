#include "runtime/variant.h"
#include "support/float_flags.h"

namespace {

TEST(Variant, converts_each_kind_to_double_and_text) {
  EXPECT_EQ(rt::variantToDouble(rt::Variant(2.5)), 2.5);
  EXPECT_EQ(rt::variantToDouble(rt::Variant(rt::Text(u"2.5"))), 2.5);
  EXPECT_EQ(rt::variantToDouble(rt::Variant(std::int16_t{-7})), -7);
  EXPECT_EQ(rt::variantToText(rt::Variant(2.5)), u"2.5");
  EXPECT_EQ(rt::variantToText(rt::Variant(rt::Text(u"x"))), u"x");
  EXPECT_EQ(rt::variantToText(rt::Variant(std::int16_t{-7})), u"-7");
  EXPECT_RT_ERROR(rt::variantToDouble(rt::Variant(rt::Text(u"x"))), rt::ErrorKind::TypeMismatch);
}

}  // namespace

// The elementary functions as both systems must give them: the float flags of the C
// library's versions, values next to multiples of pi/2 where an x87 reduction loses bits,
// and the textbook grid bit for bit (the Linux build checks the same grid against MPFR).
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/numeric.h"
#include "support/float_flags.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class Elementary : public CleanFloatFlags {};

struct Case {
  double x, sine, cosine, tangent;
};

TEST_F(Elementary, rounds_the_values_of_angles_correctly) {
  // Each row gives x with its correctly rounded sine, cosine and tangent; the rows include values
  // next to pi/2 and pi, huge arguments such as 1e22 and 2^1023, and a tiny argument whose sine
  // and tangent round to x itself.
  const Case cases[] = {
      {0x1.921fb54442d18p+0, 0x1p+0, 0x1.1a62633145c07p-54, 0x1.d02967c31cdb5p+53},  // pi/2
      {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1p+0, -0x1.1a62633145c07p-53},  // pi
      {0x1.921fb54442d11p+0, 0x1p+0, 0x1.d1a62633145c0p-50, 0x1.197b7e0796822p+49},  // 90° with the short pi
      {0x1.921e9072f0bf7p+0, 0x1.fffffffeb111dp-1, 0x1.24d15211d48ffp-16, 0x1.bf9f8f1ace192p+15},  // 89.999°
      {355.0, -0x1.f9bd0307d1de3p-16, -0x1.fffffffc18e4cp-1, 0x1.f9bd030bacc16p-16},
      {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1, 0x1.fffffffffffffp-1},
      {1e22, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1, -0x1.a0f79c1b6b257p+0},
      {0x1p+1023, 0x1.205248cbdb760p-1, -0x1.a719f26c232bfp-1, -0x1.5ce6b4c0d02a3p-1},
      {2.5e-9, 2.5e-9, 1.0, 2.5e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.x);
    EXPECT_EQ(rt::sine(c.x), c.sine);
    EXPECT_EQ(rt::cosine(c.x), c.cosine);
    EXPECT_EQ(rt::tangent(c.x), c.tangent);
    // Sine and tangent are odd and cosine is even, so each row also checks -x without more rows.
    EXPECT_EQ(rt::sine(-c.x), -c.sine);
    EXPECT_EQ(rt::cosine(-c.x), c.cosine);
    EXPECT_EQ(rt::tangent(-c.x), -c.tangent);
  }
  const struct {
    double x, arctangent;
  } arctangents[] = {{1.0, 0x1.921fb54442d18p-1},  {0.0625, 0x1.ff55bb72cfdeap-5},
                     {1.5, 0x1.f730bd281f69bp-1},  {0x1.197d158ed8p+49, 0x1.921fb54442d11p+0},
                     {1e300, 0x1.921fb54442d18p+0}, {kInf, 0x1.921fb54442d18p+0}};
  for (const auto& c : arctangents) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.x);
    EXPECT_EQ(rt::arctangent(c.x), c.arctangent);
    EXPECT_EQ(rt::arctangent(-c.x), -c.arctangent);
  }
  // The checked flags cover invalid, division by zero and overflow only, so inexact or
  // underflowing results do not fail this test.
  EXPECT_EQ(checkedFlags(), 0);
}

TEST_F(Elementary, sets_the_flags_the_c_library_sets) {
  for (const double x : {kInf, -kInf}) {
    SCOPED_TRACE(x);
    for (double (*f)(double) noexcept : {rt::sine, rt::cosine, rt::tangent}) {
      // Flags are cleared before each call so that FE_INVALID can be tied to that one function.
      rt::clearFloatFlags();
      EXPECT_TRUE(std::isnan(f(x)));
      EXPECT_EQ(checkedFlags(), FE_INVALID);
    }
  }
  rt::clearFloatFlags();
  // Quiet NaN arguments must pass through with no flag raised, as the next check confirms.
  for (double (*f)(double) noexcept : {rt::sine, rt::cosine, rt::tangent, rt::arctangent})
    EXPECT_TRUE(std::isnan(f(kNaN)));
  EXPECT_TRUE(std::isnan(rt::arctangent2(kNaN, 1.0)));
  EXPECT_TRUE(std::isnan(rt::hypotenuse(kNaN, 1.0)));
  // An infinite coordinate wins over a NaN, so the length is +inf.
  EXPECT_EQ(rt::hypotenuse(kNaN, -kInf), kInf);
  EXPECT_EQ(checkedFlags(), 0);

  EXPECT_EQ(rt::hypotenuse(kMax, kMax), kInf);
  EXPECT_EQ(checkedFlags(), FE_OVERFLOW);
  rt::clearFloatFlags();
  // kMax squared would overflow, yet the test requires kMax back with no overflow flag; the
  // subnormal 3-4-5 case likewise requires 5e-310 exactly even though the squares underflow.
  EXPECT_EQ(rt::hypotenuse(kMax, 1.0), kMax);
  EXPECT_EQ(rt::hypotenuse(3e-310, 4e-310), 5e-310);
  EXPECT_EQ(checkedFlags(), 0);
}

TEST_F(Elementary, gives_atan2_its_quadrants_and_signed_zeros) {
  // The row (1, -1) expects three quarters of pi, as does (inf, -inf).
  const double pi = 0x1.921fb54442d18p+1, halfPi = 0x1.921fb54442d18p+0;
  const struct {
    double y, x, angle;
  } cases[] = {
      {0.0, 1.0, 0.0},         {-0.0, 1.0, -0.0},       {0.0, -1.0, pi},          {-0.0, -1.0, -pi},
      {0.0, 0.0, 0.0},         {0.0, -0.0, pi},         {-0.0, -0.0, -pi},        {1.0, 0.0, halfPi},
      {-1.0, -0.0, -halfPi},   {1.0, 1.0, halfPi / 2},  {1.0, -1.0, 0x1.2d97c7f3321d2p+1},
      {kInf, kInf, halfPi / 2}, {kInf, -kInf, 0x1.2d97c7f3321d2p+1}, {1.0, -kInf, pi}, {-1.0, kInf, -0.0},
      {1e-300, 1e300, 0.0},    {1e300, 1e-300, halfPi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.y << ", " << c.x);
    const double angle = rt::arctangent2(c.y, c.x);
    EXPECT_EQ(angle, c.angle);
    // EXPECT_EQ finds -0 equal to 0, so the sign bit is compared on its own to check the signed
    // zeros.
    EXPECT_EQ(std::signbit(angle), std::signbit(c.angle));
  }
  EXPECT_EQ(checkedFlags(), 0);
}

// The bits of tan b, cos d and atan(cos d * tan b) over dips 0..90 and directions
// 0..360 by quarter degrees, folded into one FNV-1a hash: Linux, where MPFR checks the
// same grid, and Windows must both give this value.
TEST_F(Elementary, gives_the_textbook_grid_bit_for_bit) {
  constexpr double kShortPi = 3.14159265358979;
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto fold = [&hash](double value) {
    // Each value's 64 bits are xored in and the hash is multiplied, so any changed bit or a change
    // in the order of folding alters the final value.
    hash = (hash ^ std::bit_cast<std::uint64_t>(value)) * 0x100000001B3u;
  };
  for (int dip = 0; dip <= 360; ++dip) {
    const double T = rt::tangent((dip * 0.25 * kShortPi) / 180.0);
    fold(T);
    for (int direction = 0; direction <= 1440; ++direction) {
      const double K = rt::cosine((direction * 0.25 * kShortPi) / 180.0);
      fold(K);
      fold(rt::arctangent(K * T));
    }
  }
  // The hash covers 361 tangents and, for each of them, 1441 cosines and arctangents.
  EXPECT_EQ(hash, 0xC92EDB0619B9903Cu);
}

}  // namespace

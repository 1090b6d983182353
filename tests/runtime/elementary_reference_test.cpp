// The elementary functions against MPFR's correctly rounded results (Linux only): random
// arguments over the whole double range, arguments next to multiples of pi/2, and the
// grid of dips and directions a textbook tabulates.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "runtime/numeric.h"

namespace {

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// Holds three 53-bit MPFR numbers, the width of a double's significand, and maps a double argument
// to MPFR's correctly rounded double result.
class Reference {
 public:
  // mpfr_inits2 and mpfr_clears take a variadic list that must end in a null pointer, so the null
  // is cast to the pointer type the list expects.
  Reference() { mpfr_inits2(53, x_, y_, r_, static_cast<mpfr_ptr>(nullptr)); }
  ~Reference() { mpfr_clears(x_, y_, r_, static_cast<mpfr_ptr>(nullptr)); }
  double operator()(Unary f, double x) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    // The ternary value t says which way r_ was already rounded; mpfr_subnormalize needs it so
    // that a result in the subnormal range is rounded once, as a double would be, rather than
    // twice.
    const int t = f(r_, x_, MPFR_RNDN);
    mpfr_subnormalize(r_, t, MPFR_RNDN);
    return mpfr_get_d(r_, MPFR_RNDN);
  }
  double operator()(Binary f, double y, double x) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    mpfr_set_d(y_, y, MPFR_RNDN);
    const int t = f(r_, y_, x_, MPFR_RNDN);
    mpfr_subnormalize(r_, t, MPFR_RNDN);
    return mpfr_get_d(r_, MPFR_RNDN);
  }

 private:
  mpfr_t x_, y_, r_;
};

// Compares bits so that +0 and -0 differ, which == would miss; any two NaNs count as equal
// whatever their payloads.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

struct Function {
  const char* name;
  double (*ours)(double) noexcept;
  Unary reference;
};

// The order matters: the textbook-grid test picks cosine as kUnary[1], tangent as kUnary[2] and
// arctangent as kUnary[3].
const Function kUnary[] = {{"sine", rt::sine, mpfr_sin},
                           {"cosine", rt::cosine, mpfr_cos},
                           {"tangent", rt::tangent, mpfr_tan},
                           {"arctangent", rt::arctangent, mpfr_atan}};

class ElementaryReference : public ::testing::Test {
 protected:
  // MPFR keeps significands in [0.5, 1), so the smallest subnormal 2^-1074 has exponent -1073 and
  // every finite double lies below 2^1024; in this range mpfr_subnormalize rounds as a double
  // does.
  void SetUp() override { mpfr_set_emin(-1073), mpfr_set_emax(1024); }
  // The exponent range is global MPFR state, so it goes back to the widest range after each test.
  void TearDown() override { mpfr_set_emin(mpfr_get_emin_min()), mpfr_set_emax(mpfr_get_emax_max()); }
  // Expects ours to equal the reference bit for bit; reports at most a few misses.
  void expectUnary(const Function& f, double x) {
    const double got = f.ours(x), want = reference_(f.reference, x);
    // Every miss is counted, but only the first five are printed; the test's final check on
    // misses_ still fails on the rest.
    if (!sameBits(got, want) && ++misses_ <= 5)
      ADD_FAILURE() << f.name << '(' << std::hexfloat << x << ") = " << got << ", correctly rounded " << want;
  }
  Reference reference_;
  int misses_ = 0;
  std::mt19937_64 random_{20260101};
};

double anyDouble(std::mt19937_64& random) {
  double x;
  // Uniform bit patterns spread evenly over the exponents, so subnormal, tiny and huge magnitudes
  // all turn up; patterns with an all-ones exponent are infinities or NaNs and are drawn again.
  do x = std::bit_cast<double>(random()); while (!std::isfinite(x));
  return x;
}

TEST_F(ElementaryReference, round_correctly_over_the_whole_double_range) {
  for (int i = 0; i < 100000; ++i) {
    const double x = anyDouble(random_);
    for (const Function& f : kUnary) expectUnary(f, x);
  }
  EXPECT_EQ(misses_, 0);
}

TEST_F(ElementaryReference, round_correctly_over_angles_of_every_day_size) {
  std::uniform_real_distribution<double> angle(-800.0, 800.0);
  for (int i = 0; i < 200000; ++i) {
    const double x = angle(random_);
    for (const Function& f : kUnary) expectUnary(f, x);
  }
  EXPECT_EQ(misses_, 0);
}

TEST_F(ElementaryReference, round_correctly_next_to_multiples_of_a_right_angle) {
  for (int k = 1; k <= 20000; ++k) {
    // The constant is the double nearest pi/2, so each x lies next to a multiple of a right angle;
    // x and the three doubles below it toward zero are tried.
    double x = k * 1.5707963267948966;
    for (int step = 0; step < 4; ++step, x = std::nextafter(x, 0.0))
      for (const Function& f : kUnary) expectUnary(f, x);
  }
  EXPECT_EQ(misses_, 0);
}

// Dip 0..90 by quarter degrees against directions 0..360 by quarter degrees, in radians
// formed as the calculation forms them, with the short pi.
TEST_F(ElementaryReference, round_correctly_over_the_textbook_grid) {
  constexpr double kShortPi = 3.14159265358979;
  for (int dip = 0; dip <= 360; ++dip) {
    // At dip 360 the argument is about 90 degrees with the short pi, where tangent takes its
    // largest value on the grid.
    const double b = (dip * 0.25 * kShortPi) / 180.0;
    expectUnary(kUnary[2], b);
    for (int direction = 0; direction <= 1440; ++direction) {
      const double d = (direction * 0.25 * kShortPi) / 180.0;
      expectUnary(kUnary[1], d);
      // The argument is built from our own cosine and tangent, so only arctangent is checked on
      // it.
      expectUnary(kUnary[3], rt::cosine(d) * rt::tangent(b));
    }
  }
  EXPECT_EQ(misses_, 0);
}

TEST_F(ElementaryReference, round_two_argument_functions_correctly) {
  std::uniform_real_distribution<double> unit(-2.0, 2.0);
  for (int i = 0; i < 200000; ++i) {
    const double y = i % 2 ? anyDouble(random_) : unit(random_);
    const double x = i % 2 ? anyDouble(random_) : unit(random_);
    // Scaling one coordinate by 2^-30 makes y/x very large or very small, which pushes the angle
    // toward an axis.
    const double pairs[][2] = {{y, x}, {y, x * 0x1p-30}, {y * 0x1p-30, x}};
    for (const auto& p : pairs) {
      const double angle = rt::arctangent2(p[0], p[1]), wantAngle = reference_(mpfr_atan2, p[0], p[1]);
      if (!sameBits(angle, wantAngle) && ++misses_ <= 5)
        ADD_FAILURE() << std::hexfloat << "arctangent2(" << p[0] << ", " << p[1] << ") = " << angle
                      << ", correctly rounded " << wantAngle;
      const double length = rt::hypotenuse(p[0], p[1]), wantLength = reference_(mpfr_hypot, p[0], p[1]);
      if (!sameBits(length, wantLength) && ++misses_ <= 5)
        ADD_FAILURE() << std::hexfloat << "hypotenuse(" << p[0] << ", " << p[1] << ") = " << length
                      << ", correctly rounded " << wantLength;
    }
  }
  EXPECT_EQ(misses_, 0);
}

}  // namespace

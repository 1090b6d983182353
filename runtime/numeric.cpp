#include "numeric.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "double_double.h"
#include "math_tables.h"

namespace rt {

double truncate(double value) noexcept { return std::trunc(value); }

namespace {

using detail::DoubleDouble;
__extension__ typedef unsigned __int128 Wide;  // for 64 x 64-bit products

// 2^k for k within the normal exponents, made from its bits rather than by a library call.
double powerOfTwo(int k) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// The binary exponent of a positive x, kept within +-1022 so that 2^-exponent is normal.
int exponentOf(double x) {
  const int e = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) - 1023;
  return e < -1022 ? -1022 : e > 1022 ? 1022 : e;
}

// An angle less a whole number of quarter turns: radians = quarter * pi/2 + rest, with
// |rest| <= pi/4.
struct Reduced {
  unsigned quarter;  // modulo 4
  DoubleDouble rest;
};

// 64 bits of 2/pi from bit `first` on, bit 1 being the first after the binary point.
std::uint64_t twoOverPiBits(int first) {
  const int index = first - 1;
  const int word = index / 64, shift = index % 64;
  const std::uint64_t high = detail::kTwoOverPiBits[word] << shift;
  return shift == 0 ? high : high | detail::kTwoOverPiBits[word + 1] >> (64 - shift);
}

// 64 bits of a little-endian multi-word number from bit `first` on.
std::uint64_t bitsOf(const std::uint64_t* words, int first) {
  const int word = first / 64, shift = first % 64;
  return shift == 0 ? words[word] : words[word] >> shift | words[word + 1] << (64 - shift);
}

// Payne and Hanek's reduction for a positive finite x >= pi/4: x = m * 2^e, multiplied by
// 256 bits of 2/pi in integers. Bits of 2/pi worth a multiple of 4 after the product are
// skipped, so the fraction keeps 190 bits whatever the size of x, enough for the closest
// any double comes to a multiple of pi/2 (about 2^-61).
Reduced reduceLarge(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int e = static_cast<int>(bits >> 52) - 1075;
  const int first = e - 1 > 1 ? e - 1 : 1;

  // product = m * window, window = bits first .. first+255 of 2/pi, most significant last.
  std::uint64_t product[6] = {};
  Wide carry = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint64_t window = twoOverPiBits(first + 64 * (3 - i));
    carry += static_cast<Wide>(m) * window;
    product[i] = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
  product[4] = static_cast<std::uint64_t>(carry);

  // The binary point of x * 2/pi lies `point` bits up from the product's lowest bit.
  const int point = first + 255 - e;
  unsigned quarter = static_cast<unsigned>(bitsOf(product, point) & 3);
  std::uint64_t f[3] = {bitsOf(product, point - 192), bitsOf(product, point - 128),
                        bitsOf(product, point - 64)};  // fraction, little-endian

  // A fraction of a half or more is the next quarter less a fraction.
  bool negative = false;
  if (f[2] >> 63) {
    negative = true;
    ++quarter;
    Wide borrow = 1;
    for (std::uint64_t& word : f) {
      borrow += static_cast<std::uint64_t>(~word);
      word = static_cast<std::uint64_t>(borrow);
      borrow >>= 64;
    }
  }

  // The fraction as a double-double: its leading 106 bits, scaled.
  int shift = 0;
  while (f[2] == 0 && shift < 128) {
    f[2] = f[1], f[1] = f[0], f[0] = 0;
    shift += 64;
  }
  const int zeros = std::countl_zero(f[2]);
  const std::uint64_t top = zeros == 0 ? f[2] : f[2] << zeros | f[1] >> (64 - zeros);
  const std::uint64_t next = zeros == 0 ? f[1] : f[1] << zeros | f[0] >> (64 - zeros);
  const double hi = static_cast<double>(top >> 11);
  const double lo = static_cast<double>((top & 0x7FF) << 42 | next >> 22);
  const int scale = -(shift + zeros) - 53;
  DoubleDouble fraction = detail::quickTwoSum(hi * powerOfTwo(scale), lo * powerOfTwo(scale - 53));
  if (negative) fraction = -fraction;
  return {quarter & 3, fraction * detail::kHalfPi};
}

Reduced reduce(double x) {
  if (x < 0.7853981633974483) return {0, {x, 0.0}};
  return reduceLarge(x);
}

DoubleDouble series(const DoubleDouble* terms, int count, DoubleDouble square) {
  DoubleDouble sum = terms[count - 1];
  for (int k = count - 2; k >= 0; --k) sum = sum * square + terms[k];
  return sum;
}

// sin r and cos r for |r| <= pi/4 by their Taylor series: 15 terms leave less than 2^-110.
DoubleDouble sineNear(DoubleDouble r) { return series(detail::kSineTerms, 15, r * r) * r; }
DoubleDouble cosineNear(DoubleDouble r) { return series(detail::kCosineTerms, 15, r * r); }

// atan z for |z| <= 1: atan z = atan c + atan((z - c) / (1 + z c)) with c the nearest
// eighth, leaving |t| <= 1/16, where 14 terms of the series leave less than 2^-110.
DoubleDouble arctangentNear(DoubleDouble z) {
  const int k = static_cast<int>(z.hi * 8.0 + 0.5);
  const double c = k / 8.0;
  const DoubleDouble t = k == 0 ? z : (z - DoubleDouble{c, 0.0}) / (z * c + DoubleDouble{1.0, 0.0});
  return detail::kArctangentOfEighths[k] + series(detail::kArctangentTerms, 14, t * t) * t;
}

// atan of a non-negative z, any size.
DoubleDouble arctangentOf(DoubleDouble z) {
  if (z.hi <= 1.0) return arctangentNear(z);
  // Beyond 2^53 the reciprocal need not be a double-double, and forming one could overflow.
  const DoubleDouble reciprocal =
      z.hi > 0x1p53 ? DoubleDouble{1.0 / z.hi, 0.0} : DoubleDouble{1.0, 0.0} / z;
  return detail::kHalfPi - arctangentNear(reciprocal);
}

}  // namespace

// Below 2^-26 the cubic term is under half an ulp, so the angle itself is the result.
double sine(double radians) noexcept {
  if (!std::isfinite(radians)) return radians - radians;  // invalid for an infinity
  const double x = std::fabs(radians);
  if (x < 0x1p-26) return radians;
  const Reduced r = reduce(x);
  DoubleDouble s = r.quarter & 1 ? cosineNear(r.rest) : sineNear(r.rest);
  if (r.quarter & 2) s = -s;
  const double result = detail::rounded(s);
  return radians < 0 ? -result : result;
}

double cosine(double radians) noexcept {
  if (!std::isfinite(radians)) return radians - radians;
  const double x = std::fabs(radians);
  if (x < 0x1p-27) return 1.0;
  const Reduced r = reduce(x);
  DoubleDouble c = r.quarter & 1 ? sineNear(r.rest) : cosineNear(r.rest);
  if ((r.quarter + 1) & 2) c = -c;
  return detail::rounded(c);
}

double tangent(double radians) noexcept {
  if (!std::isfinite(radians)) return radians - radians;
  const double x = std::fabs(radians);
  if (x < 0x1p-27) return radians;
  const Reduced r = reduce(x);
  const DoubleDouble s = sineNear(r.rest), c = cosineNear(r.rest);
  const double result = detail::rounded(r.quarter & 1 ? -(c / s) : s / c);
  return radians < 0 ? -result : result;
}

double arctangent(double value) noexcept {
  if (std::isnan(value)) return value + value;
  const double x = std::fabs(value);
  if (x < 0x1p-27) return value;
  const double result = detail::rounded(arctangentOf({x, 0.0}));
  return value < 0 ? -result : result;
}

double arctangent2(double y, double x) noexcept {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool below = std::signbit(y), behind = std::signbit(x);
  const double ay = std::fabs(y), ax = std::fabs(x);
  DoubleDouble angle;  // of (|x|, |y|), in [0, pi/2]
  if (ay == 0.0) {
    angle = {0.0, 0.0};
  } else if (ax == 0.0 || std::isinf(ay)) {
    angle = std::isinf(ax) ? detail::kHalfPi * 0.5 : detail::kHalfPi;
  } else if (std::isinf(ax)) {
    angle = {0.0, 0.0};
  } else if (ay < ax * 0x1p-60) {
    // atan q = q - q^3/3 and the cube is below half an ulp; dividing unscaled keeps a
    // quotient that is subnormal correctly rounded.
    angle = {ay / ax, 0.0};
  } else if (ax < ay * 0x1p-60) {
    angle = detail::kHalfPi - DoubleDouble{ax / ay, 0.0};
  } else {
    // Both scaled by the same power of two so the quotient forms without overflow.
    const int k = exponentOf(ax > ay ? ax : ay);
    const DoubleDouble sx{ax * powerOfTwo(-k), 0.0}, sy{ay * powerOfTwo(-k), 0.0};
    angle = ay <= ax ? arctangentNear(sy / sx) : detail::kHalfPi - arctangentNear(sx / sy);
  }
  if (behind) angle = detail::kPi - angle;
  const double result = detail::rounded(angle);
  return below ? -result : result;
}

double hypotenuse(double x, double y) noexcept {
  if (std::isinf(x) || std::isinf(y)) return INFINITY;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double a = std::fabs(x), b = std::fabs(y);
  if (a < b) std::swap(a, b);
  if (b == 0.0 || b < a * 0x1p-60) return a;
  // Scaled near 1, the squares form exactly; the square root of the double-double is its
  // double root corrected by one Newton step.
  const int k = exponentOf(a);
  const double sa = a * powerOfTwo(-k), sb = b * powerOfTwo(-k);
  const DoubleDouble sum = detail::twoProduct(sa, sa) + detail::twoProduct(sb, sb);
  const double root = std::sqrt(sum.hi);
  const DoubleDouble error = sum - detail::twoProduct(root, root);
  const DoubleDouble r = detail::quickTwoSum(root, error.hi / (2.0 * root));
  const double result = detail::rounded(r) * powerOfTwo(k);
  if (result >= 0x1p-1022) return result;
  // A subnormal result rounds once, straight to its coarser grid: C has that grid's
  // spacing as its ulp once scaled back.
  const double C = powerOfTwo(-1022 - k);
  return (detail::rounded(DoubleDouble{C, 0.0} + r) - C) * powerOfTwo(k);
}

}  // namespace rt

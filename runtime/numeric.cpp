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
using detail::quickTwoSum;
using detail::twoProduct;
using detail::twoSum;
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

// Each function first takes a quick approximation hi + lo, good to better than 2^-62 of
// its value (about 10 bits beyond a double); when the exact value lies within that of hi
// + lo and that whole interval rounds to hi, hi is the correctly rounded result. Only
// about one argument in a hundred lies too near the middle between two doubles, and takes
// the slow path: the same steps in double-double throughout, good to about 2^-100.
constexpr double kQuickError = 0x1p-61;

bool settles(DoubleDouble v) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v.hi) & ~(std::uint64_t{1} << 63);
  const int field = static_cast<int>(bits >> 52);
  if (field < 60 || field > 2040) return false;
  double halfUlp = powerOfTwo(field - 1023 - 53);
  // Just below a power of two the doubles lie twice as close.
  if ((bits & ((std::uint64_t{1} << 52) - 1)) == 0 && v.lo != 0 && std::signbit(v.lo) != std::signbit(v.hi))
    halfUlp *= 0.5;
  return std::fabs(v.lo) + std::fabs(v.hi) * kQuickError < halfUlp;
}

// An angle less a whole number of steps of pi/128: radians = step * pi/128 + rest, with
// |rest| <= pi/256; the step modulo 256, so a whole turn.
struct Reduced {
  unsigned step;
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

// Payne and Hanek's reduction, exact for every finite x >= pi/256: x = m * 2^e times 256
// bits of 2/pi (times 64) in integers. Bits of 2/pi worth a whole number of turns after
// the product are skipped, so the fraction keeps 190 bits whatever the size of x.
Reduced reduceLarge(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int e = static_cast<int>(bits >> 52) - 1075;
  const int first = e - 1 > 1 ? e - 1 : 1;

  // product = m * window, window = bits first .. first+255 of 2/pi; little-endian words.
  std::uint64_t product[6] = {};
  Wide carry = 0;
  for (int i = 0; i < 4; ++i) {
    carry += static_cast<Wide>(m) * twoOverPiBits(first + 64 * (3 - i));
    product[i] = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
  product[4] = static_cast<std::uint64_t>(carry);

  // The binary point of x * 128/pi lies `point` bits up from the product's lowest bit.
  const int point = first + 249 - e;
  unsigned step = static_cast<unsigned>(bitsOf(product, point) & 255);
  std::uint64_t f[3] = {bitsOf(product, point - 192), bitsOf(product, point - 128),
                        bitsOf(product, point - 64)};

  // A fraction of a half or more is the next step less a fraction.
  bool negative = false;
  if (f[2] >> 63) {
    negative = true;
    ++step;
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
  DoubleDouble fraction = quickTwoSum(hi * powerOfTwo(scale), lo * powerOfTwo(scale - 53));
  if (negative) fraction = -fraction;
  return {step & 255, fraction * detail::kPiOver128};
}

Reduced reduce(double x) {
  if (x < 0x1.921fb54442d18p-8) return {0, {x, 0.0}};  // pi/256
  return reduceLarge(x);
}

// For the quick path below 2^16 radians: Cody and Waite's reduction with pi/128 in four
// parts. n * part exact for the first two, the third's product exact, so the rest is
// good to about 2^-148; no double this size comes nearer than about 2^-70 to a step.
Reduced quickReduce(double x) {
  if (x >= 0x1p16) return reduce(x);
  if (x < 0x1.921fb54442d18p-8) return {0, {x, 0.0}};
  const double n = static_cast<double>(static_cast<std::int64_t>(x * detail::kStepsPerRadian + 0.5));
  const double* part = detail::kPiOver128Parts;
  const DoubleDouble r = twoSum(x - n * part[0], -(n * part[1]));
  const DoubleDouble rest = r - twoProduct(n, part[2]) - DoubleDouble{n * part[3], 0.0};
  return {static_cast<unsigned>(static_cast<std::int64_t>(n) & 255), rest};
}

// sin(step * pi/128 + t) = A cos t + B sin t.
struct Rotation {
  DoubleDouble A, B;
};

Rotation sineAt(unsigned step) {
  const unsigned quarter = (step >> 6) & 3, j = step & 63;
  const DoubleDouble s = detail::kSineOfSteps[j], c = detail::kSineOfSteps[64 - j];
  Rotation r = quarter & 1 ? Rotation{c, -s} : Rotation{s, c};
  if (quarter & 2) r = {-r.A, -r.B};
  return r;
}

Rotation cosineAt(unsigned step) { return sineAt(step + 64); }

// A cos t + B sin t with |t| <= pi/256: cos t - 1 and sin t - t, at most 2^-13.7 and
// 2^-15.3 of the whole, in plain doubles; the one large product exactly.
DoubleDouble quickRotation(const Rotation& r, DoubleDouble t) {
  const double t2 = t.hi * t.hi;
  const double c = t2 * (-0.5 + t2 * (1.0 / 24 + t2 * (-1.0 / 720)));
  const double s = t.hi * t2 * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040)));
  const DoubleDouble p = twoProduct(r.B.hi, t.hi);
  const DoubleDouble h = twoSum(r.A.hi, p.hi);
  return quickTwoSum(h.hi, h.lo + (p.lo + (r.A.lo + (r.A.hi * c + (r.B.hi * (t.lo + s) + r.B.lo * t.hi)))));
}

DoubleDouble series(const DoubleDouble* terms, int count, DoubleDouble square) {
  DoubleDouble sum = terms[count - 1];
  for (int k = count - 2; k >= 0; --k) sum = sum * square + terms[k];
  return sum;
}

// The same in double-double: 7 terms of each series leave less than 2^-110.
DoubleDouble exactRotation(const Rotation& r, DoubleDouble t) {
  const DoubleDouble t2 = t * t;
  return r.A * series(detail::kCosineTerms, 7, t2) + r.B * (series(detail::kSineTerms, 7, t2) * t);
}

// f(x) for f whose rotation at a step `at` gives; x positive and finite.
DoubleDouble rotation(Rotation (*at)(unsigned), double x) {
  const Reduced quick = quickReduce(x);
  const DoubleDouble v = quickRotation(at(quick.step), quick.rest);
  if (settles(v)) return v;
  const Reduced r = reduce(x);
  return exactRotation(at(r.step), r.rest);
}

// hi / y with a remainder's correction, good to about 2^-100 of the quotient.
DoubleDouble quickQuotient(DoubleDouble x, DoubleDouble y) {
  const double q = x.hi / y.hi;
  const DoubleDouble p = twoProduct(q, y.hi);
  return quickTwoSum(q, (((x.hi - p.hi) - p.lo) + x.lo - q * y.lo) / y.hi);
}

// atan z for 0 <= z <= 1 given as a double-double: atan z = atan c + atan t with c the
// nearest 64th and t = (z - c) / (1 + z c), so |t| <= 1/128.
struct ArctangentSplit {
  DoubleDouble base, t;
};

ArctangentSplit splitArctangent(DoubleDouble z) {
  const int k = static_cast<int>(z.hi * 64.0 + 0.5);
  if (k == 0) return {{0.0, 0.0}, z};
  const double c = k / 64.0;
  const DoubleDouble num = twoSum(z.hi - c, z.lo);  // z.hi - c is exact (Sterbenz)
  const DoubleDouble zc = twoProduct(z.hi, c);
  const DoubleDouble den = quickTwoSum(1.0, zc.hi) + DoubleDouble{zc.lo + z.lo * c, 0.0};
  const double th = num.hi / den.hi;
  const DoubleDouble q = twoProduct(th, den.hi);
  const double tl = (((num.hi - q.hi) - q.lo) + num.lo - th * den.lo) / den.hi;
  return {detail::kArctangentOfSteps[k], quickTwoSum(th, tl)};
}

// atan t - t, at most 2^-15.6 of t, in plain doubles.
DoubleDouble quickArctangent(const ArctangentSplit& a) {
  const double t2 = a.t.hi * a.t.hi;
  const double s = a.t.hi * t2 * (-1.0 / 3 + t2 * (1.0 / 5 + t2 * (-1.0 / 7 + t2 * (1.0 / 9))));
  const DoubleDouble h = twoSum(a.base.hi, a.t.hi);
  return quickTwoSum(h.hi, h.lo + (a.base.lo + (a.t.lo + s)));
}

// 9 terms leave less than 2^-110.
DoubleDouble exactArctangent(const ArctangentSplit& a) {
  return a.base + series(detail::kArctangentTerms, 9, a.t * a.t) * a.t;
}

DoubleDouble arctangentNear(DoubleDouble z, bool quick) {
  const ArctangentSplit a = splitArctangent(z);
  if (quick) {
    const DoubleDouble v = quickArctangent(a);
    if (settles(v)) return v;
  }
  return exactArctangent(a);
}

}  // namespace

// Below 2^-26 the cubic term is under half an ulp, so the angle itself is the result.
double sine(double radians) noexcept {
  if (!std::isfinite(radians)) return radians - radians;  // invalid for an infinity
  const double x = std::fabs(radians);
  if (x < 0x1p-26) return radians;
  const double result = detail::rounded(rotation(sineAt, x));
  return radians < 0 ? -result : result;
}

double cosine(double radians) noexcept {
  if (!std::isfinite(radians)) return radians - radians;
  const double x = std::fabs(radians);
  if (x < 0x1p-27) return 1.0;
  return detail::rounded(rotation(cosineAt, x));
}

double tangent(double radians) noexcept {
  if (!std::isfinite(radians)) return radians - radians;
  const double x = std::fabs(radians);
  if (x < 0x1p-27) return radians;
  const Reduced q = quickReduce(x);
  DoubleDouble t = quickQuotient(quickRotation(sineAt(q.step), q.rest), quickRotation(cosineAt(q.step), q.rest));
  if (!settles(t)) {
    const Reduced r = reduce(x);
    t = exactRotation(sineAt(r.step), r.rest) / exactRotation(cosineAt(r.step), r.rest);
  }
  const double result = detail::rounded(t);
  return radians < 0 ? -result : result;
}

double arctangent(double value) noexcept {
  if (std::isnan(value)) return value + value;
  const double x = std::fabs(value);
  if (x < 0x1p-27) return value;
  DoubleDouble angle;
  if (x <= 1.0) {
    angle = arctangentNear({x, 0.0}, true);
  } else if (x > 0x1p53) {
    // The reciprocal is below half an ulp of pi/2; forming it exactly could overflow.
    angle = quickTwoSum(detail::kHalfPi.hi, detail::kHalfPi.lo - 1.0 / x);
  } else {
    const double zh = 1.0 / x;
    const DoubleDouble p = twoProduct(zh, x);
    const DoubleDouble z = quickTwoSum(zh, ((1.0 - p.hi) - p.lo) / x);
    const ArctangentSplit a = splitArctangent(z);
    angle = detail::kHalfPi - quickArctangent(a);
    if (!settles(angle)) angle = detail::kHalfPi - exactArctangent(a);
  }
  const double result = detail::rounded(angle);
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
    angle = ay <= ax ? arctangentNear(sy / sx, false) : detail::kHalfPi - arctangentNear(sx / sy, false);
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
  const DoubleDouble sum = twoProduct(sa, sa) + twoProduct(sb, sb);
  const double root = std::sqrt(sum.hi);
  const DoubleDouble error = sum - twoProduct(root, root);
  const DoubleDouble r = quickTwoSum(root, error.hi / (2.0 * root));
  const double result = detail::rounded(r) * powerOfTwo(k);
  if (result >= 0x1p-1022) return result;
  // A subnormal result rounds once, straight to its coarser grid: C has that grid's
  // spacing as its ulp once scaled back.
  const double C = powerOfTwo(-1022 - k);
  return (detail::rounded(DoubleDouble{C, 0.0} + r) - C) * powerOfTwo(k);
}

}  // namespace rt

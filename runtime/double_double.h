#pragma once
// Double-double arithmetic: a number held as the unevaluated sum hi + lo of two doubles,
// good to about 104 bits. Built from plain IEEE double operations only (Dekker's product,
// Knuth's sum), with no fused multiply-add, so it gives the same bits on every x86-64
// compiler and C library. Operands must stay below about 2^995, where the split of a
// product would overflow.
namespace rt::detail {

struct DoubleDouble {
  double hi;
  double lo;
};

// a + b exactly, for any a and b.
inline DoubleDouble twoSum(double a, double b) {
  const double s = a + b;
  const double v = s - a;
  return {s, (a - (s - v)) + (b - v)};
}

// a + b exactly, when |a| >= |b| or a is 0.
inline DoubleDouble quickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a * b exactly (barring underflow), through Veltkamp's split into 26-bit halves.
inline DoubleDouble twoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ta = kSplitter * a, tb = kSplitter * b;
  const double ah = ta - (ta - a), bh = tb - (tb - b);
  const double al = a - ah, bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline DoubleDouble operator+(DoubleDouble x, DoubleDouble y) {
  DoubleDouble s = twoSum(x.hi, y.hi);
  const DoubleDouble t = twoSum(x.lo, y.lo);
  s = quickTwoSum(s.hi, s.lo + t.hi);
  return quickTwoSum(s.hi, s.lo + t.lo);
}

inline DoubleDouble operator-(DoubleDouble x) { return {-x.hi, -x.lo}; }
inline DoubleDouble operator-(DoubleDouble x, DoubleDouble y) { return x + -y; }

inline DoubleDouble operator*(DoubleDouble x, DoubleDouble y) {
  const DoubleDouble p = twoProduct(x.hi, y.hi);
  return quickTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

inline DoubleDouble operator*(DoubleDouble x, double y) {
  const DoubleDouble p = twoProduct(x.hi, y);
  return quickTwoSum(p.hi, p.lo + x.lo * y);
}

// Long division to three partial quotients; y must not be zero.
inline DoubleDouble operator/(DoubleDouble x, DoubleDouble y) {
  const double q1 = x.hi / y.hi;
  DoubleDouble r = x - y * q1;
  const double q2 = r.hi / y.hi;
  r = r - y * q2;
  const double q3 = r.hi / y.hi;
  const DoubleDouble q = quickTwoSum(q1, q2);
  return q + DoubleDouble{q3, 0.0};
}

// The double nearest to hi + lo.
inline double rounded(DoubleDouble x) { return x.hi + x.lo; }

}  // namespace rt::detail

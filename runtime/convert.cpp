#include "convert.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "error.h"

namespace rt {
namespace {

bool isBlank(char16_t c) noexcept { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// Full-width digits, signs and point as a Chinese input method types them.
char16_t toAscii(char16_t c) noexcept {
  if (c >= 0xFF10 && c <= 0xFF19) return static_cast<char16_t>(u'0' + (c - 0xFF10));
  if (c == 0xFF0B) return u'+';
  if (c == 0xFF0D) return u'-';
  if (c == 0xFF0E) return u'.';
  return c;
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// A number text checked against the accepted grammar and copied to ASCII without its
// sign, ready for from_chars; magnitude says on which side of 1 the value lies, so that
// an out-of-range result can be told apart as overflow or underflow.
struct NumberText {
  std::string digits;
  bool negative = false;
  long long magnitude = 0;
};

NumberText parseNumber(const Text& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;

  NumberText n;
  n.digits.reserve(end - begin);
  std::size_t i = begin;
  auto at = [&](std::size_t k) -> char {
    const char16_t c = toAscii(text[k]);
    return c < 0x80 ? static_cast<char>(c) : '\x7f';
  };
  if (i < end && (at(i) == '+' || at(i) == '-')) n.negative = at(i++) == '-';

  long long intDigits = 0, leadingFractionZeros = 0;
  bool seenNonZero = false, anyDigit = false;
  for (; i < end && isDigit(at(i)); ++i) {
    anyDigit = true;
    seenNonZero = seenNonZero || at(i) != '0';
    if (seenNonZero) ++intDigits;
    n.digits += at(i);
  }
  if (i < end && at(i) == '.') {
    n.digits += '.';
    for (++i; i < end && isDigit(at(i)); ++i) {
      anyDigit = true;
      if (!seenNonZero && at(i) == '0') ++leadingFractionZeros;
      seenNonZero = seenNonZero || at(i) != '0';
      n.digits += at(i);
    }
  }
  if (!anyDigit) raise(ErrorKind::TypeMismatch);

  long long exponent = 0;
  if (i < end && (at(i) == 'e' || at(i) == 'E')) {
    n.digits += 'e';
    ++i;
    bool negativeExponent = false;
    if (i < end && (at(i) == '+' || at(i) == '-')) {
      negativeExponent = at(i) == '-';
      n.digits += at(i++);
    }
    if (i >= end || !isDigit(at(i))) raise(ErrorKind::TypeMismatch);
    for (; i < end && isDigit(at(i)); ++i) {
      n.digits += at(i);
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (at(i) - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != end) raise(ErrorKind::TypeMismatch);
  n.magnitude = seenNonZero ? (intDigits > 0 ? intDigits : -leadingFractionZeros) + exponent : 0;
  return n;
}

template <typename Float>
Float readNumber(const Text& text) {
  const NumberText n = parseNumber(text);
  Float value{};
  const char* first = n.digits.data();
  const char* last = first + n.digits.size();
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (n.magnitude > 0) raise(ErrorKind::Overflow);
    value = 0;  // too small to hold: reads as zero
  } else if (ec != std::errc() || ptr != last) {
    raise(ErrorKind::TypeMismatch);
  }
  if (std::isinf(value)) raise(ErrorKind::Overflow);
  return n.negative ? -value : value;
}

// Lays out significant digits d1 d2 ... with value 0.d1d2... x 10^(exponent + 1), as
// plain decimals or, for very small or large magnitudes, in exponent form.
Text layout(bool negative, const std::string& digits, int exponent) {
  std::string out = negative ? "-" : "";
  if (exponent < -4 || exponent >= 15) {
    out += digits[0];
    if (digits.size() > 1) out += '.' + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent < 0) {
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto intLength = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intLength) {
      out += digits + std::string(intLength - digits.size(), '0');
    } else {
      out += digits.substr(0, intLength) + '.' + digits.substr(intLength);
    }
  }
  return Text(out.begin(), out.end());
}

// Splits to_chars' scientific form "-d.ddde+XX" into trimmed digits and exponent.
Text layoutScientific(const char* first, const char* last) {
  const bool negative = *first == '-';
  if (negative) ++first;
  std::string digits;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return layout(negative, digits, exponent);
}

Text nonFinite(double value) {
  if (std::isnan(value)) return u"NaN";
  return value < 0 ? u"-1.#INF" : u"1.#INF";
}

}  // namespace

double textToDouble(const Text& text) { return readNumber<double>(text); }

float textToSingle(const Text& text) { return readNumber<float>(text); }

Text displayText(double value) {
  if (value == 0) return u"0";
  if (!std::isfinite(value)) return nonFinite(value);
  char buffer[40];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value,
                               std::chars_format::scientific, 14);
  return layoutScientific(buffer, r.ptr);
}

Text singleToText(float value) {
  if (value == 0) return u"0";
  if (!std::isfinite(value)) return nonFinite(value);
  char buffer[40];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return layoutScientific(buffer, r.ptr);
}

Text wholeToText(double whole) {
  if (whole == 0) return u"0";
  if (!std::isfinite(whole)) return nonFinite(whole);
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
  return Text(buffer, r.ptr);
}

std::int16_t toInt16(long long value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    raise(ErrorKind::Overflow);
  return static_cast<std::int16_t>(value);
}

std::int16_t add16(std::int16_t a, std::int16_t b) { return toInt16(static_cast<long long>(a) + b); }

std::int16_t sub16(std::int16_t a, std::int16_t b) { return toInt16(static_cast<long long>(a) - b); }

}  // namespace rt

namespace rt {

float toSingle(double value) {
  const auto single = static_cast<float>(value);
  if (std::isinf(single) && !std::isinf(value)) raise(ErrorKind::Overflow);
  return single;
}

}  // namespace rt

#include "convert.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "error.h"

namespace rt {
namespace {

// Full-width digits, signs and point as a Chinese input method types them.
char16_t toAscii(char16_t c) noexcept {
  if (c >= 0xFF10 && c <= 0xFF19) return static_cast<char16_t>(u'0' + (c - 0xFF10));
  if (c == 0xFF0B) return u'+';
  if (c == 0xFF0D) return u'-';
  if (c == 0xFF0E) return u'.';
  return c;
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// 10^0 to 10^22, every one an exact double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The character as its ASCII form, or DEL for any character that has none.
char asciiAt(const Text& text, std::size_t k) noexcept {
  const char16_t c = text[k];
  if (c < 0x80) return static_cast<char>(c);
  const char16_t ascii = toAscii(c);
  return ascii < 0x80 ? static_cast<char>(ascii) : '\x7f';
}

// Which side of 1 a number checked by readNumber lies on: the power of ten of its first
// significant digit, plus one (0 for zero); exponents are capped far beyond any double.
long long magnitudeOf(const char* ascii, std::size_t length) noexcept {
  std::size_t i = 0;
  long long intDigits = 0, leadingFractionZeros = 0;
  bool seenNonZero = false;
  for (; i < length && isDigit(ascii[i]); ++i) {
    seenNonZero = seenNonZero || ascii[i] != '0';
    if (seenNonZero) ++intDigits;
  }
  if (i < length && ascii[i] == '.') {
    for (++i; i < length && isDigit(ascii[i]); ++i) {
      if (!seenNonZero && ascii[i] == '0') ++leadingFractionZeros;
      seenNonZero = seenNonZero || ascii[i] != '0';
    }
  }
  long long exponent = 0;
  if (i < length && (ascii[i] == 'e' || ascii[i] == 'E')) {
    ++i;
    const bool negativeExponent = i < length && ascii[i] == '-';
    if (i < length && (ascii[i] == '+' || ascii[i] == '-')) ++i;
    for (; i < length && isDigit(ascii[i]); ++i)
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (ascii[i] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  return seenNonZero ? (intDigits > 0 ? intDigits : -leadingFractionZeros) + exponent : 0;
}

// The slow path of readNumber: the number text from first to end, checked already and
// without its sign, goes in ASCII (on the stack unless it is long) to from_chars. A
// result out of range is overflow above 1 and zero below.
template <typename Float>
[[gnu::noinline]] Float readWithFromChars(const Text& text, std::size_t first, std::size_t end) {
  const std::size_t length = end - first;
  char small[64];
  std::string large;
  char* ascii = small;
  if (length > sizeof small) {
    large.resize(length);
    ascii = large.data();
  }
  for (std::size_t k = 0; k < length; ++k) ascii[k] = asciiAt(text, first + k);

  Float value{};
  const auto [ptr, ec] = std::from_chars(ascii, ascii + length, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (magnitudeOf(ascii, length) > 0) raise(ErrorKind::Overflow);
    value = 0;  // too small to hold: reads as zero
  } else if (ec != std::errc() || ptr != ascii + length) {
    raise(ErrorKind::TypeMismatch);
  }
  if (std::isinf(value)) raise(ErrorKind::Overflow);
  return value;
}

// Reads a number text checked against the accepted grammar, in one pass over the text,
// with the digits gathered into an integer on the way. A plain decimal that makes an
// exact double over an exact power of ten needs one division; any other number goes as
// ASCII, without its sign, to from_chars.
template <typename Float>
Float readNumber(const Text& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  const auto at = [&](std::size_t k) { return asciiAt(text, k); };

  std::size_t i = begin;
  bool negative = false;
  if (i < end && (at(i) == '+' || at(i) == '-')) negative = at(i++) == '-';
  const std::size_t numberStart = i;

  // The digits as an integer, good while there are at most 19 of them.
  std::uint64_t mantissa = 0;
  std::size_t allDigits = 0, fractionDigits = 0;
  for (; i < end; ++i) {
    const char c = at(i);
    if (!isDigit(c)) break;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    ++allDigits;
  }
  if (i < end && at(i) == '.') {
    for (++i; i < end; ++i) {
      const char c = at(i);
      if (!isDigit(c)) break;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      ++allDigits;
      ++fractionDigits;
    }
  }
  if (allDigits == 0) raise(ErrorKind::TypeMismatch);

  const bool hasExponent = i < end && (at(i) == 'e' || at(i) == 'E');
  if (hasExponent) {
    ++i;
    if (i < end && (at(i) == '+' || at(i) == '-')) ++i;
    if (i >= end || !isDigit(at(i))) raise(ErrorKind::TypeMismatch);
    while (i < end && isDigit(at(i))) ++i;
  }
  if (i != end) raise(ErrorKind::TypeMismatch);

  // The quick path for a double (Clinger's): digits that make an integer of at most 2^53
  // over a power of ten of at most 10^22 are both exact doubles, and the one division
  // rounds the quotient correctly, to the double that from_chars gives too.
  if constexpr (std::is_same_v<Float, double>) {
    if (!hasExponent && allDigits <= 19 && mantissa <= (std::uint64_t{1} << 53) &&
        fractionDigits < std::size(kPowersOfTen)) {
      const double whole = static_cast<double>(mantissa);
      const double value = fractionDigits == 0 ? whole : whole / kPowersOfTen[fractionDigits];
      return negative ? -value : value;
    }
  }

  const Float value = readWithFromChars<Float>(text, numberStart, end);
  return negative ? -value : value;
}

// Lays out significant digits d1 d2 ... with value 0.d1d2... x 10^(exponent + 1), as
// plain decimals or, for very small or large magnitudes, in exponent form. The digits
// are at most 17 and the exponent within a double's, so 40 characters always suffice.
Text layout(bool negative, std::string_view digits, int exponent) {
  char16_t out[40];
  std::size_t n = 0;
  const auto put = [&](char c) { out[n++] = static_cast<char16_t>(c); };
  const auto putDigits = [&](std::string_view part) {
    for (const char c : part) put(c);
  };
  if (negative) put('-');
  if (exponent < -4 || exponent >= 15) {
    put(digits[0]);
    if (digits.size() > 1) {
      put('.');
      putDigits(digits.substr(1));
    }
    put('E');
    put(exponent < 0 ? '-' : '+');
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) put(static_cast<char>('0' + magnitude / 100));
    put(static_cast<char>('0' + magnitude / 10 % 10));
    put(static_cast<char>('0' + magnitude % 10));
  } else if (exponent < 0) {
    put('0');
    put('.');
    for (int k = -exponent - 1; k > 0; --k) put('0');
    putDigits(digits);
  } else {
    const auto intLength = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intLength) {
      putDigits(digits);
      for (std::size_t k = digits.size(); k < intLength; ++k) put('0');
    } else {
      putDigits(digits.substr(0, intLength));
      put('.');
      putDigits(digits.substr(intLength));
    }
  }
  return Text(out, n);
}

// Splits to_chars' scientific form "-d.ddde+XX" into trimmed digits and exponent.
Text layoutScientific(const char* first, const char* last) {
  const bool negative = *first == '-';
  if (negative) ++first;
  char digits[40];
  std::size_t count = 0;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
  while (count > 1 && digits[count - 1] == '0') --count;
  return layout(negative, std::string_view(digits, count), exponent);
}

__extension__ typedef unsigned __int128 Unsigned128;

// 10^0 to 10^19, every one a 64-bit integer.
constexpr std::uint64_t kWholePowersOfTen[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
    1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
    100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL, 10000000000000000000ULL};

// What to_chars(value, scientific, 14) gives, without its general machinery, for the
// numbers that displayText shows as plain decimals, 1E-4 <= |value| < 1E+15: the exact
// binary value times a power of ten, an integer of at most 117 bits, shifted down and
// rounded to 15 digits (ties to even, as to_chars rounds). digits gets the 15 digits as
// an integer, exponent the power of ten of the first. False outside that range.
bool roundTo15Digits(double value, std::uint64_t& digits, int& exponent) noexcept {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-4 && magnitude < 1e15)) return false;
  // magnitude = mantissa / 2^shift exactly; a normal double in this range has 3 <= shift <= 66.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - static_cast<int>(bits >> 52);
  // floor(log10(2^(52 - shift))), the power of ten of the first digit or one below it.
  int first = ((52 - shift) * 78913) >> 18;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int scale = 14 - first;
    if (scale < 0 || scale >= static_cast<int>(std::size(kWholePowersOfTen))) return false;
    const Unsigned128 scaled = Unsigned128{mantissa} * kWholePowersOfTen[scale];
    std::uint64_t whole = static_cast<std::uint64_t>(scaled >> shift);
    if (whole >= kWholePowersOfTen[15]) {
      ++first;
      continue;
    }
    if (whole < kWholePowersOfTen[14]) {
      --first;
      continue;
    }
    const Unsigned128 rest = scaled & ((Unsigned128{1} << shift) - 1);
    const Unsigned128 half = Unsigned128{1} << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    if (whole == kWholePowersOfTen[15]) {
      whole = kWholePowersOfTen[14];
      ++first;
    }
    digits = whole;
    exponent = first;
    return true;
  }
  return false;
}

Text nonFinite(double value) {
  if (std::isnan(value)) return u"NaN";
  return value < 0 ? u"-1.#INF" : u"1.#INF";
}

}  // namespace

double textToDouble(const Text& text) { return readNumber<double>(text); }

float textToSingle(const Text& text) { return readNumber<float>(text); }

bool writesZero(const Text& text) noexcept {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = asciiAt(text, k);
    if (c == 'e' || c == 'E') break;
    if (isDigit(c) && c != '0') return false;
  }
  return true;
}

Text displayText(double value) {
  if (value == 0) return u"0";
  if (!std::isfinite(value)) return nonFinite(value);
  // Fifteen digits would round doubles from 1.797693134862315E+308 up to a number beyond
  // the double range, which no text reads back; they show the largest one that does.
  constexpr double kLargestShown = 1.79769313486231E+308;
  if (std::fabs(value) > kLargestShown) value = std::copysign(kLargestShown, value);
  std::uint64_t digits;
  int exponent;
  if (roundTo15Digits(value, digits, exponent)) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, digits).ptr;
    std::size_t count = static_cast<std::size_t>(end - text);
    while (count > 1 && text[count - 1] == '0') --count;
    return layout(value < 0, std::string_view(text, count), exponent);
  }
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
  // A whole number below 10^18 converts exactly to an integer, whose digits are the same
  // and far quicker to write.
  if (std::fabs(whole) < 1e18 && std::trunc(whole) == whole) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole));
    return Text(digits, r.ptr);
  }
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
  return Text(buffer, r.ptr);
}

}  // namespace rt

namespace rt {

float toSingle(double value) {
  const auto single = static_cast<float>(value);
  if (std::isinf(single) && !std::isinf(value)) raise(ErrorKind::Overflow);
  return single;
}

}  // namespace rt

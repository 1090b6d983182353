/*
 * Detects UTF-8 versus GB18030 and converts between them. Detection rests on utf8Length, a strict
 * UTF-8 scan that reports where the valid text ends and whether it ends inside a character cut
 * short. isUtf8, isUtf8Prefix and detectEncoding are each a reading of that one scan. Conversions
 * go through one iconv Converter per direction and per thread; it puts a replacement in place of
 * bytes that do not convert and never fails.
 */
#include "encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace cli {
namespace {

// Folds only ASCII A–Z. Any other byte must match exactly, so "UTF-8" matches "utf-8".
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// One converter per direction, opened on first use and kept: opening one loads glibc's
// conversion module, which costs far more than a cell's conversion.
class Converter {
 public:
  // A failed iconv_open leaves cd_ as (iconv_t)-1. In that case convert returns its input
  // unchanged and the destructor closes nothing.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string convert(std::string_view in, std::string_view replacement) {
    std::string out;
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return out.assign(in);
    // Resets the converter's shift state, so nothing from an earlier call carries into this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      // Output goes through a 1024-byte buffer, flushed into out after every call. E2BIG only
      // means the buffer is full, so the loop goes on.
      const std::size_t done = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      // A byte that starts no character here, or a character cut short at the end.
      out.append(replacement);
      // Skips one byte per failure, so a run of three bad bytes gives three replacements. Then the
      // state is reset to start again at the next byte.
      ++inPtr;
      --inLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

bool encodingFromName(std::string_view name, Encoding* encoding) {
  for (const char* utf8 : {"utf-8", "utf8"})
    if (equalsIgnoringCase(name, utf8)) return *encoding = Encoding::Utf8, true;
  for (const char* gb : {"gb18030", "gbk", "gb2312", "cp936"})
    if (equalsIgnoringCase(name, gb)) return *encoding = Encoding::Gb18030, true;
  return false;
}

// Checks one character at a time, and i is always at a character boundary, so the length returned
// never splits a character.
std::size_t utf8Length(std::string_view bytes, bool* cutShort) {
  *cutShort = false;
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    // Only the second byte's range depends on the lead byte; every later byte must be in
    // 0x80–0xBF. Example: E0 9F 80 stops at 0, because after E0 the second byte must be at least
    // 0xA0.
    std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) low = 0xA0;   // no overlong forms
      if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
      // 0x80–0xC1 and 0xF5–0xFF start no character: the scan stops before them, with cutShort
      // false.
      return i;
    }
    for (std::size_t k = 1; k < length; ++k) {
      // The input ends inside a character whose bytes were valid so far. Example: E4 B8 returns 0
      // with cutShort true. An invalid byte found before the end returns without setting cutShort.
      if (i + k == n) {
        *cutShort = true;
        return i;
      }
      const std::uint8_t c = p[i + k];
      if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return i;
    }
    i += length;
  }
  return n;
}

bool isUtf8Prefix(std::string_view bytes) {
  bool cutShort;
  // A valid character cut off by the end still counts, so a block that stops mid-character is not
  // judged GB18030 for that alone.
  return utf8Length(bytes, &cutShort) == bytes.size() || cutShort;
}

bool isUtf8(std::string_view bytes) {
  bool cutShort;
  return utf8Length(bytes, &cutShort) == bytes.size();
}

Encoding detectEncoding(std::string_view bytes) {
  // Empty bytes count as UTF-8, since their valid length, 0, is their whole size.
  return isUtf8Prefix(bytes) ? Encoding::Utf8 : Encoding::Gb18030;
}

std::string_view byteOrderMark(std::string_view bytes, Encoding encoding) {
  const std::string_view mark =
      encoding == Encoding::Utf8 ? std::string_view("\xEF\xBB\xBF") : std::string_view("\x84\x31\x95\x33");
  // The mark returned is a view into bytes, valid only while bytes' storage lives.
  return bytes.substr(0, mark.size()) == mark ? bytes.substr(0, mark.size()) : std::string_view();
}

std::string gb18030ToUtf8(std::string_view gb18030) {
  // thread_local gives each thread its own descriptor, since an iconv descriptor carries state
  // between calls.
  static thread_local Converter converter("UTF-8", "GB18030");
  return converter.convert(gb18030, "\xEF\xBF\xBD");
}

std::string utf8ToGb18030(std::string_view utf8) {
  static thread_local Converter converter("GB18030", "UTF-8");
  return converter.convert(utf8, "?");
}

std::string fromUtf8(std::string_view utf8, Encoding encoding) {
  return encoding == Encoding::Utf8 ? std::string(utf8) : utf8ToGb18030(utf8);
}

std::string toUtf8(std::string_view bytes, Encoding encoding) {
  return encoding == Encoding::Utf8 ? std::string(bytes) : gb18030ToUtf8(bytes);
}

}  // namespace cli

#include <iconv.h>

#include "gbk.h"

namespace drawing {
namespace {

// Opened once and kept: opening one loads glibc's conversion module, which costs far more
// than a label's characters.
struct Converter {
  iconv_t cd = ::iconv_open("GBK", "UTF-32LE");
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd);
  }
};

}  // namespace

bool appendGbk(char32_t c, std::string& out) {
  static thread_local Converter converter;
  if (converter.cd == reinterpret_cast<iconv_t>(-1)) return false;
  char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                static_cast<char>((c >> 16) & 0xFF), static_cast<char>((c >> 24) & 0xFF)};
  char bytes[8];
  char* inPtr = in;
  char* outPtr = bytes;
  std::size_t inLeft = sizeof in, outLeft = sizeof bytes;
  ::iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(converter.cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return false;
  out.append(bytes, static_cast<std::size_t>(outPtr - bytes));
  return true;
}

}  // namespace drawing

#include "error_report.h"

#include <string_view>

#include "runtime/unicode.h"

namespace form {
namespace {

std::u16string_view whatWentWrong(rt::ErrorKind kind) {
  switch (kind) {
    case rt::ErrorKind::TypeMismatch:
      return u"类型不匹配：输入的内容不是有效的数字或角度。\n"
             u"角度请按示例 30d15'20\" 的格式输入，或直接输入以度为单位的数字。";
    case rt::ErrorKind::Overflow:
      return u"溢出：数值超出了可以计算的范围。";
    case rt::ErrorKind::DivisionByZero:
      return u"除数为零：计算中出现了除以 0。";
    case rt::ErrorKind::InvalidOperation:
      return u"无效运算：结果无法确定（例如 0 除以 0）。";
    case rt::ErrorKind::InvalidArgument:
      return u"无效参数：角度中的符号次序不对，分（'）应在度（d）之后，秒（\"）应在分之后。";
    case rt::ErrorKind::Undefined:
      return u"无法计算：直立岩层（倾角 90°）在沿其走向的剖面上没有视倾角，岩层面就在剖面之内。";
    case rt::ErrorKind::ZeroScale:
      return u"比例尺为零：比例尺 1:N 中的 N 不能为 0。";
    case rt::ErrorKind::Underflow:
      return u"数值过小：比例尺 1:N 中的 N 不是 0，但小于单精度能表示的最小数"
             u"（约 1.4E-45），计算时会成为 0。";
  }
  return u"未知错误。";
}

// One grapheme cluster as the message shows it.
rt::Text shownCluster(std::u16string_view cluster) {
  rt::Text shown;
  for (std::size_t i = 0; i < cluster.size();) {
    char32_t c = cluster[i];
    std::size_t length = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < cluster.size() && cluster[i + 1] >= 0xDC00 &&
        cluster[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (cluster[i + 1] - 0xDC00);
      length = 2;
    }
    // A joiner inside an emoji sequence, or a tag after its flag, is part of a character
    // the user sees.
    const bool joins = i > 0 && ((c == 0x200D && i + length < cluster.size()) ||
                                 (c >= 0xE0020 && c <= 0xE007F));
    if (!joins && rt::isHiddenCharacter(c))
      shown += rt::fromUtf8(rt::codePointName(c));
    else
      shown += cluster.substr(i, length);
    i += length;
  }
  return shown;
}

}  // namespace

rt::Text quoted(const rt::Text& text) {
  constexpr int kMostCharacters = 40;
  constexpr std::size_t kMostUnits = 200;
  rt::Text shown;
  std::size_t start = 0;
  for (int count = 0; start < text.size() && count < kMostCharacters; ++count) {
    const std::size_t end = rt::graphemeEnd(text, start);
    if (end > kMostUnits) break;
    shown += shownCluster(std::u16string_view(text).substr(start, end - start));
    start = end;
  }
  return u"“\u2068" + shown + u"\u2069" + (start < text.size() ? u"…" : u"") + u"”";
}

rt::Text errorMessage(const ErrorReport& error) {
  rt::Text message(whatWentWrong(error.kind));
  // The caption ends its own line, so that a long text wraps on the next one and never
  // breaks the field's name apart.
  if (!error.caption.empty()) message += u"\n\n出错的输入：" + error.caption + u"\n" + quoted(error.text);
  return message;
}

rt::Text summaryOf(const rt::Text& message) { return message.substr(0, message.find(u'\n')); }

}  // namespace form

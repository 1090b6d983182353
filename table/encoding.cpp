/*
 * Detects whether a table's bytes are UTF-8 or GB18030, and converts between the two.
 * EncodingTally::add scans each block twice, independently: once counting UTF-8 characters and bad
 * bytes, and once checking each GB18030 character through gb18030Length. Each scan keeps a
 * character split by the block's end in its own carry and puts it in front of the next block.
 * verdict weighs the counts, and a Utf8 encoding makes the conversions plain copies.
 */
#include "encoding.h"

#include "platform.h"
#include "runtime/utf8.h"

namespace table {
namespace {

// Folds only ASCII letters; every other byte must match exactly.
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

std::string converted(const char* to, const char* from, std::string_view in, std::string_view replacement) {
  std::string out;
  // platform::convert returns false only when the system lacks the conversion; bytes that do not
  // convert become replacement instead of failing.
  if (!platform::convert(to, from, in, replacement, out)) throw NoConverter{};
  return out;
}

}  // namespace

bool encodingFromName(std::string_view name, Encoding* encoding) {
  for (const char* utf8 : {"utf-8", "utf8"})
    if (equalsIgnoringCase(name, utf8)) return *encoding = Encoding::Utf8, true;
  for (const char* gb : {"gb18030", "gbk", "gb2312", "cp936"})
    if (equalsIgnoringCase(name, gb)) return *encoding = Encoding::Gb18030, true;
  return false;
}

void EncodingTally::add(std::string_view block) {
  // Once settled, the verdict stays Utf8 whatever follows, so later blocks are not scanned.
  if (settled()) return;
  const std::string utf8 = utf8Carry_ + std::string(block);
  utf8Carry_.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    bool cutShort = false;
    const rt::Utf8Char c = rt::decodeUtf8(std::string_view(utf8).substr(i), &cutShort);
    if (c.length > 0) {
      ++utf8Characters_;
      i += c.length;
    } else if (cutShort) {
      // The cut-short bytes are decoded again with the next block after them; if the stream ends
      // first, they count toward neither encoding.
      utf8Carry_ = utf8.substr(i);
      break;
    } else {
      ++badUtf8_;
      ++i;
    }
  }
  const std::string gb = gb18030Carry_ + std::string(block);
  gb18030Carry_.clear();
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(gb[i]); };
  for (std::size_t i = 0; i < gb.size() && gb18030Fits_;) {
    if (at(i) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = gb18030Length(std::string_view(gb).substr(i));
    // A lone last byte from 0x81 to 0xFE may lead a character, but gb18030Length returns 1 for any
    // single byte, so it is carried rather than marking the text unfit.
    if (i + 1 == gb.size() && at(i) != 0x80 && at(i) != 0xFF) {
      gb18030Carry_ = gb.substr(i);
      break;
    }
    if (length == 1) {
      // A non-ASCII byte of length 1 starts no character; the loop condition then ends the scan.
      gb18030Fits_ = false;
    } else if (i + length > gb.size()) {
      gb18030Carry_ = gb.substr(i);
      break;
    }
    i += length;
  }
}

Encoding EncodingTally::verdict() const {
  // With 3 bad bytes against 5 UTF-8 characters, the verdict stays Utf8 even when GB18030 fits.
  return badUtf8_ > 0 && gb18030Fits_ && badUtf8_ > utf8Characters_ ? Encoding::Gb18030 : Encoding::Utf8;
}

Encoding detectEncoding(std::string_view bytes) {
  EncodingTally tally;
  tally.add(bytes);
  return tally.verdict();
}

std::string_view byteOrderMark(std::string_view bytes, Encoding encoding) {
  const std::string_view mark =
      encoding == Encoding::Utf8 ? std::string_view("\xEF\xBB\xBF") : std::string_view("\x84\x31\x95\x33");
  return bytes.starts_with(mark) ? bytes.substr(0, mark.size()) : std::string_view();
}

std::size_t gb18030Length(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // at(0) is read before the size test, hence the rule that bytes is not empty.
  if (at(0) < 0x81 || at(0) == 0xFF || bytes.size() < 2) return 1;
  if ((at(1) >= 0x40 && at(1) <= 0x7E) || (at(1) >= 0x80 && at(1) <= 0xFE)) return 2;
  if (at(1) < 0x30 || at(1) > 0x39) return 1;
  // The third and fourth bytes are checked only when present, so bytes 0x81 0x30 alone give 4, a
  // character cut short, while 0x81 0x30 0x20 give 1.
  if (bytes.size() > 2 && (at(2) < 0x81 || at(2) == 0xFF)) return 1;
  if (bytes.size() > 3 && (at(3) < 0x30 || at(3) > 0x39)) return 1;
  return 4;
}

std::string gb18030ToUtf8(std::string_view gb18030) {
  return converted("UTF-8", "GB18030", gb18030, "\xEF\xBF\xBD");
}

std::string utf8ToGb18030(std::string_view utf8) { return converted("GB18030", "UTF-8", utf8, "?"); }

std::string fromUtf8(std::string_view utf8, Encoding encoding) {
  return encoding == Encoding::Utf8 ? std::string(utf8) : utf8ToGb18030(utf8);
}

std::string toUtf8(std::string_view bytes, Encoding encoding) {
  return encoding == Encoding::Utf8 ? std::string(bytes) : gb18030ToUtf8(bytes);
}

}  // namespace table

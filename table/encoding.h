#pragma once
// The two encodings a table may come in, UTF-8 and GB18030 (what spreadsheets write on
// Chinese Windows), and the conversions between them. Both keep ASCII as it is, and no
// byte of a GB18030 character is a quote, comma, semicolon, tab, CR or LF; other
// delimiters may be a character's second byte, so the reader splits GB18030 on characters.
#include <string>
#include <string_view>

namespace table {

enum class Encoding { Utf8, Gb18030 };

// The encoding named by --encoding ("utf-8", "utf8", "gb18030", "gbk", "gb2312", "cp936",
// any case); false for any other name.
bool encodingFromName(std::string_view name, Encoding* encoding);

// Tells a text's encoding from all of it, handed over block by block. UTF-8 when it is
// valid UTF-8 (a character cut short by its end allowed, as a block of a longer stream
// may end); GB18030 when it decodes as GB18030 throughout and has more bytes that are not
// UTF-8 than UTF-8 characters of more than one byte; UTF-8 otherwise, whose bad bytes
// then belong to rows that say so.
class EncodingTally {
 public:
  void add(std::string_view block);
  Encoding verdict() const;
  // The verdict can no longer change: the text is neither valid UTF-8 nor GB18030.
  bool settled() const { return badUtf8_ > 0 && !gb18030Fits_; }

 private:
  std::size_t utf8Characters_ = 0, badUtf8_ = 0;
  bool gb18030Fits_ = true;
  std::string utf8Carry_, gb18030Carry_;  // a character cut by the end of the last block
};

// The verdict of an EncodingTally on bytes alone.
Encoding detectEncoding(std::string_view bytes);

// The byte-order mark that starts bytes in encoding, or an empty view.
std::string_view byteOrderMark(std::string_view bytes, Encoding encoding);

// The length of the GB18030 character that starts bytes: 1 for ASCII or a byte that
// starts no character, 2 or 4 for a multi-byte one (4 also when one is cut short by the
// end of bytes). bytes is not empty.
std::size_t gb18030Length(std::string_view bytes);

// The system cannot convert between the two encodings.
struct NoConverter {};

// Converts between GB18030 and UTF-8. Bytes that do not convert become U+FFFD (into
// UTF-8) or '?' (into GB18030). Throws NoConverter when the system has no conversion.
std::string gb18030ToUtf8(std::string_view gb18030);
std::string utf8ToGb18030(std::string_view utf8);

// Text in encoding from UTF-8, and back: a copy for UTF-8.
std::string fromUtf8(std::string_view utf8, Encoding encoding);
std::string toUtf8(std::string_view bytes, Encoding encoding);

}  // namespace table

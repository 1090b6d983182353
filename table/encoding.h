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

// True when bytes is valid UTF-8, a multi-byte character cut short at the end allowed
// (the bytes may be the first block of a longer stream).
bool isUtf8Prefix(std::string_view bytes);

// UTF-8 when bytes is valid UTF-8 (isUtf8Prefix), GB18030 otherwise.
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

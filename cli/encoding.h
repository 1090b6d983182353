#pragma once
// The two encodings a table may come in, UTF-8 and GB18030 (what spreadsheets write on
// Chinese Windows), told apart by whether the bytes are valid UTF-8, and the conversions
// between them through glibc's iconv. Both keep ASCII as it is, and no byte of a GB18030
// multi-byte character is a quote, comma, semicolon, tab, CR or LF, so a table is split
// into cells before any conversion.
#include <string>
#include <string_view>

namespace cli {

enum class Encoding { Utf8, Gb18030 };

// The encoding named by --encoding ("utf-8", "utf8", "gb18030", "gbk", "gb2312", any
// case); false for any other name.
bool encodingFromName(std::string_view name, Encoding* encoding);

// The length of the valid UTF-8 that starts bytes: bytes.size() when all of it is. When
// what follows is a character cut short by the end of bytes, *cutShort is set.
std::size_t utf8Length(std::string_view bytes, bool* cutShort);

// True when bytes is valid UTF-8, a multi-byte character cut short at the end allowed
// (the bytes may be the first block of a longer stream).
bool isUtf8Prefix(std::string_view bytes);

// True when bytes is valid UTF-8, whole.
bool isUtf8(std::string_view bytes);

// UTF-8 when bytes is valid UTF-8 (isUtf8Prefix), GB18030 otherwise.
Encoding detectEncoding(std::string_view bytes);

// The byte-order mark that starts bytes in encoding, or an empty view.
std::string_view byteOrderMark(std::string_view bytes, Encoding encoding);

// Converts between GB18030 and UTF-8 through iconv. Bytes that do not convert become
// U+FFFD (into UTF-8) or '?' (into GB18030); never fails.
std::string gb18030ToUtf8(std::string_view gb18030);
std::string utf8ToGb18030(std::string_view utf8);

// Text in encoding from UTF-8, and back: a copy for UTF-8.
std::string fromUtf8(std::string_view utf8, Encoding encoding);
std::string toUtf8(std::string_view bytes, Encoding encoding);

}  // namespace cli

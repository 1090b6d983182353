#pragma once
// What the table library needs from the system, one small function each, so another
// system's build replaces this file's implementation and nothing else: converting between
// encodings, putting a finished file in place of another, and removing a temporary file
// when a signal ends the program.
#include <string>
#include <string_view>

namespace table::platform {

// Converts in from the encoding `from` to `to` (iconv's names: "GB18030", "UTF-8"),
// appending to out; each byte that starts no character of `from` becomes replacement.
// False, with out unchanged, when the system cannot convert between the two.
bool convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
             std::string& out);

// Puts the file temporary in the place of path, in one step. Returns 0 or the system's
// error number.
int replaceFile(const std::string& temporary, const std::string& path);

// Creates a new file, private to its owner, named pathStart and six more characters, and
// returns its descriptor open for writing, with its name in *path; or -1 with errno set.
// Until releaseTemporary, a signal that ends the program first removes the file: every
// such signal but the one that cannot be caught, and none the program inherited as
// ignored (as nohup leaves the hang-up). One such file at a time.
int createTemporary(const std::string& pathStart, std::string* path);
// The file is gone or renamed: a signal no longer removes it.
void releaseTemporary();

}  // namespace table::platform

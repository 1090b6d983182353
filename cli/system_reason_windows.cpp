// The system's words for an error number on Windows: the C runtime's, which are English
// whatever the user's language (and plain ASCII, so valid UTF-8).
#include <string.h>

#include "session.h"

namespace cli {

std::string systemReason(int error) { return ::strerror(error); }

}  // namespace cli

// The system's words for an error number on POSIX systems, in the locale's language.
#include <locale.h>
#include <string.h>

#include "session.h"

namespace cli {

std::string systemReason(int error) {
  // Made once from the environment, as the messages' language is; the C locale when the
  // system has no such locale.
  static const locale_t locale = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  return locale ? ::strerror_l(error, locale) : ::strerror(error);
}

}  // namespace cli

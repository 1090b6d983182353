/*
 * Buffers output bytes for a descriptor and writes them out in blocks; appendCell writes the
 * delimiter and then the cell, quoted with inner quotes doubled when it holds the delimiter, a
 * quote or a line break.
 */
#include "table_writer.h"

#include "platform.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace table {
namespace {

// Loops because a write may take fewer bytes than asked; retries on EINTR and throws
// std::system_error on any other failure.
void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, platform::callSize(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category());
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

TableWriter::TableWriter(int fd, char delimiter)
    : fd_(fd), delimiter_(delimiter), buffer_(new char[kBlockSize]) {}

TableWriter::~TableWriter() { delete[] buffer_; }

void TableWriter::flush() {
  const std::size_t size = used_;
  // Zeroed before writing, so a failed write leaves the buffer empty.
  used_ = 0;
  writeAll(fd_, buffer_, size);
}

void TableWriter::writeLong(std::string_view bytes) {
  flush();
  // After the flush, bytes shorter than a block fit the empty buffer; longer ones go straight to
  // the descriptor.
  if (bytes.size() < kBlockSize) {
    write(bytes);
    return;
  }
  writeAll(fd_, bytes.data(), bytes.size());
}

bool TableWriter::needsQuotes(std::string_view cell) const {
  for (const char c : cell)
    if (c == delimiter_ || c == '"' || c == '\n' || c == '\r') return true;
  return false;
}

void TableWriter::appendCell(std::string_view cell) {
  char delimiter[1] = {delimiter_};
  write({delimiter, 1});
  if (!needsQuotes(cell)) {
    write(cell);
    return;
  }
  write("\"");
  for (std::size_t start = 0;;) {
    const std::size_t quote = cell.find('"', start);
    if (quote == std::string_view::npos) {
      write(cell.substr(start));
      break;
    }
    // Writes through each quote, then one more: say "hi" becomes "say ""hi""".
    write(cell.substr(start, quote + 1 - start));
    write("\"");
    start = quote + 1;
  }
  write("\"");
}

}  // namespace table

#pragma once
// Buffered output of a table: whole records copied as they came, and new cells appended
// to them, quoted as spreadsheets quote them when they hold the delimiter, a quote or a
// line break.
#include <cstddef>
#include <string>
#include <string_view>

namespace table {

class TableWriter {
 public:
  static constexpr std::size_t kBlockSize = 1 << 20;

  // Writes to fd, which stays open; delimiter separates the appended cells.
  TableWriter(int fd, char delimiter);
  ~TableWriter();  // drops what was not flushed: a run that fails stops where it failed
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  void write(std::string_view bytes) {
    if (bytes.size() <= kBlockSize - used_) {
      bytes.copy(buffer_ + used_, bytes.size());
      used_ += bytes.size();
    } else {
      writeLong(bytes);
    }
  }
  // A delimiter, then the cell, quoted when it needs to be.
  void appendCell(std::string_view cell);

  // Writes out what is buffered. Fails with std::system_error.
  void flush();

 private:
  void writeLong(std::string_view bytes);
  // True when cell must be quoted to read back as itself.
  bool needsQuotes(std::string_view cell) const;

  int fd_;
  char delimiter_;
  char* buffer_;
  std::size_t used_ = 0;
};

}  // namespace table

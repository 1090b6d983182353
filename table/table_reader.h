#pragma once
// A streaming reader of delimited tables (CSV, tab-separated) that keeps each record's
// bytes as they came: the record's text, its cells located inside it, and its line end.
// Cells may be quoted as spreadsheets quote them ("a, b", "say ""hi""", line breaks
// inside quotes). Memory holds one block of input and the longest record, whatever the
// size of the table.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// Where the reader's bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to size bytes into buffer; returns how many, 0 at the end. Fails by
  // throwing a std::system_error.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// A file descriptor, read as it is (standard input, a file opened by the caller).
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// Bytes in memory, handed out at most chunk bytes at a time (to test block edges).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t chunk = static_cast<std::size_t>(-1))
      : bytes_(bytes), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  std::string_view bytes_;
  std::size_t chunk_;
};

struct Cell {
  std::size_t begin = 0, end = 0;  // the cell's bytes in Record::text, quotes included
  bool quoted = false;             // starts with a quote
};

struct Record {
  std::string_view text;     // the record's bytes without its line end
  std::string_view lineEnd;  // "\n", "\r\n", "\r", or empty for a last line without one
  std::vector<Cell> cells;   // at least one
  std::size_t line = 0;      // 1-based line of the input where the record starts
  bool unclosedQuote = false;  // the input ended inside a quoted cell

  // The cell's value: unquoted, a doubled quote read as one. Returns a view into text
  // or into scratch, which it may overwrite.
  std::string_view value(std::size_t cell, std::string& scratch) const;
  // A blank line: no bytes before the line end.
  bool blank() const { return text.empty(); }
};

class TableReader {
 public:
  static constexpr std::size_t kBlockSize = 1 << 20;

  // delimiter 0: found from the first record (see next).
  explicit TableReader(ByteSource& source, char delimiter = 0, std::size_t blockSize = kBlockSize);

  // Splits on GB18030 characters rather than bytes from now on, so a delimiter that is
  // also a character's second byte ('|' in 0x96 0x7C) splits no character.
  void splitGb18030() { gb18030_ = true; }

  // The first bytes of the input, at least `size` of them unless the input is shorter,
  // without consuming them (to tell its encoding and byte-order mark).
  std::string_view peek(std::size_t size);
  // Consumes count bytes before the first record (a byte-order mark).
  void skip(std::size_t count);

  // Reads the next record into record, whose views stay valid until the next call.
  // False at the end of the input. Fails with what the source throws. With no delimiter
  // given, the first call picks the one of comma, tab and semicolon that splits the first
  // record into the most cells, read with the quote rule every record is read with
  // (comma on a tie or when none does), looking at no more than one block.
  bool next(Record& record);

  char delimiter() const { return delimiter_; }
  // Bytes of input consumed so far.
  std::size_t consumed() const { return consumed_; }
  // The 1-based line where the next record starts.
  std::size_t line() const { return line_; }

 private:
  bool fill();  // reads more after end_, moving or growing the buffer; false at the end
  // Scans a record from pos_; false when it needs more input than the buffer holds.
  bool scan(Record& record, bool atEnd);
  void detectDelimiter();

  ByteSource& source_;
  char delimiter_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  std::size_t consumed_ = 0;
  std::size_t line_ = 1;
  bool gb18030_ = false;
};

}  // namespace table

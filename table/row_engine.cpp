#include "row_engine.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <system_error>

#include "output_file.h"
#include "platform.h"
#include "runtime/utf8.h"
#include "table_error.h"
#include "table_writer.h"

namespace table {
namespace {

bool isAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

[[noreturn]] void cannotRead(const std::string& path, int error) {
  throw TableError{TableError::Kind::CannotRead, path, error};
}

// The share of the input read, on standard error when it is a terminal, once the run
// has lasted a second.
class Progress {
 public:
  Progress(const platform::FileFacts& input, std::ostream& err)
      : enabled_(platform::isTerminal(STDERR_FILENO)),
        total_(input.regular ? static_cast<double>(input.size) : 0),
        err_(err),
        start_(now()) {}

  void update(std::size_t consumed) {
    if (!enabled_) return;
    const double t = now();
    if (t - start_ < 1 || t - last_ < 0.2) return;
    last_ = t;
    char line[32];
    if (total_ > 0)
      std::snprintf(line, sizeof line, "\r%3.0f%%", 100 * static_cast<double>(consumed) / total_);
    else
      std::snprintf(line, sizeof line, "\r%.0f MB", static_cast<double>(consumed) / 1e6);
    err_ << line << std::flush;
    shown_ = true;
  }
  // Clears the line, before another message or at the end.
  void clear() {
    if (shown_) err_ << "\r\033[K" << std::flush;
    shown_ = false;
  }

 private:
  static double now() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  }
  bool enabled_;
  double total_;
  std::ostream& err_;
  double start_, last_ = 0;
  bool shown_ = false;
};

// The encoding of a regular file, told from all of it after the descriptor's offset: a
// table may be ASCII for megabytes before its first Chinese note. The offset is put back
// after; nothing when the file cannot be read so.
std::optional<Encoding> fileEncoding(int fd) {
  const auto start = ::lseek(fd, 0, SEEK_CUR);
  if (start < 0) return std::nullopt;
  struct Rewind {
    int fd;
    decltype(::lseek(0, 0, 0)) offset;
    ~Rewind() { ::lseek(fd, offset, SEEK_SET); }
  } rewind{fd, start};
  std::vector<char> buffer(TableReader::kBlockSize);
  EncodingTally tally;
  while (!tally.settled()) {
    const auto n = ::read(fd, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    tally.add({buffer.data(), static_cast<std::size_t>(n)});
  }
  return tally.verdict();
}

// A row of nothing but empty cells, as a spreadsheet leaves below a table: ",,,".
bool allCellsEmpty(const Record& record) {
  std::string scratch;
  for (std::size_t i = 0; i < record.cells.size(); ++i)
    if (trimBlanks(record.value(i, scratch)).size() > 0) return false;
  return true;
}

// Writes the records and the appended cells in the table's encoding.
class RowWriter {
 public:
  RowWriter(TableWriter& writer, Encoding encoding, char delimiter)
      : writer_(writer), encoding_(encoding), delimiter_(delimiter) {}

  void write(std::string_view bytes) { writer_.write(bytes); }
  void delimiter() { writer_.write({&delimiter_, 1}); }

  void appendCell(std::string_view utf8) {
    if (encoding_ == Encoding::Utf8 || isAscii(utf8)) return writer_.appendCell(utf8);
    // The same few texts (a degree sign) come back row after row.
    if (utf8 != lastUtf8_) {
      lastUtf8_ = utf8;
      lastConverted_ = fromUtf8(utf8, encoding_);
    }
    writer_.appendCell(lastConverted_);
  }

 private:
  TableWriter& writer_;
  Encoding encoding_;
  char delimiter_;
  std::string lastUtf8_, lastConverted_;
};

class Engine {
 public:
  Engine(RowCommand& command, RowWriter& out, Progress& progress, Encoding encoding, bool checkUtf8)
      : command_(command), out_(out), progress_(progress), encoding_(encoding), checkUtf8_(checkUtf8) {}

  void start(const Record& record, bool encodingGuessed) {
    Header header;
    header.encoding = encoding_;
    header.encodingGuessed = encodingGuessed;
    std::string scratch;
    for (std::size_t i = 0; i < record.cells.size(); ++i)
      header.names.emplace_back(trimBlanks(toUtf8(record.value(i, scratch), encoding_)));
    width_ = header.names.size();
    const std::vector<std::string> names = command_.start(header);
    cells_.resize(names.size());
    out_.write(record.text);
    for (const std::string& name : names) out_.appendCell(name);
    out_.write(record.lineEnd);
  }

  // Copies the record and appends its cells; false when it failed.
  bool row(const Record& record) {
    // Nothing to compute and nothing wrong: the row stays as it came.
    if (record.blank() || (!record.unclosedQuote && allCellsEmpty(record))) {
      out_.write(record.text);
      out_.write(record.lineEnd);
      return true;
    }
    out_.write(record.text);
    if (record.unclosedQuote) {
      progress_.clear();
      command_.reportUnclosedQuote(record.line);
      return false;
    }
    Row row(record, encoding_);
    for (std::string& cell : cells_) cell.clear();
    problem_.clear();
    bool computed;
    if (checkUtf8_ && !isAscii(record.text) && !rt::isUtf8(record.text)) {
      command_.fault(row, RowFault::NotUtf8, cells_, problem_);
      computed = false;
    } else {
      computed = command_.compute(row, cells_, problem_);
    }
    for (std::size_t i = record.cells.size(); i < width_; ++i) out_.delimiter();
    for (const std::string& cell : cells_) out_.appendCell(cell);
    out_.write(record.lineEnd);
    if (!computed) {
      progress_.clear();
      command_.report(record.line, problem_);
    }
    return computed;
  }

 private:
  RowCommand& command_;
  RowWriter& out_;
  Progress& progress_;
  Encoding encoding_;
  bool checkUtf8_;
  std::size_t width_ = 0;
  std::vector<std::string> cells_;
  std::string problem_;
};

RunSummary run(const TableFiles& files, RowCommand& command, std::ostream& err) {
  const bool fromFile = !files.input.empty() && files.input != "-";
  const std::string inputName = fromFile ? files.input : "";
  int inFd = STDIN_FILENO;
  if (fromFile) {
    inFd = platform::openForReading(files.input);
    if (inFd < 0) cannotRead(inputName, errno);
  }
  struct Closer {
    int fd;
    ~Closer() {
      if (fd != STDIN_FILENO) ::close(fd);
    }
  } closeInput{inFd};
  platform::FileFacts input;
  if (!platform::factsOf(inFd, &input)) cannotRead(inputName, errno);

  std::optional<OutputFile> file;
  if (!files.output.empty()) file.emplace(files.output, input);
  // "batch t.csv >> t.csv" would read its own rows back without end, filling the disk.
  platform::FileFacts output;
  if (!file && platform::factsOf(STDOUT_FILENO, &output) && output.regular && platform::sameFile(output, input))
    throw TableError{TableError::Kind::StdoutIsInput, inputName};
  const std::string outputName = file ? files.output : "";
  FdSource source(inFd);
  TableReader reader(source, files.delimiter);
  Record record;
  std::optional<Encoding> encoding = files.encoding;
  if (!encoding && input.regular) encoding = fileEncoding(inFd);
  // A pipe's encoding is told from its start. In a table read as UTF-8, a row that is not
  // UTF-8 does not compute, and says so.
  const bool guessed = !files.encoding;
  std::string bom, leading;
  try {
    // Enough of the table to tell its encoding, whatever its header's length.
    const std::string_view first = reader.peek(64 * 1024);
    // Neither UTF-8 nor GB18030 starts so: read as either, the table would be noise.
    if (!files.encoding && (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")))
      throw TableError{TableError::Kind::Utf16, inputName};
    if (!encoding) encoding = detectEncoding(first);
    bom = byteOrderMark(first, *encoding);
    reader.skip(bom.size());
    if (*encoding == Encoding::Gb18030) reader.splitGb18030();
    // Blank lines above the header (a spreadsheet's empty first rows) stay as they came.
    for (;;) {
      if (!reader.next(record)) throw TableError{TableError::Kind::EmptyTable, inputName};
      if (!record.blank()) break;
      leading += record.lineEnd;
    }
  } catch (const std::system_error& error) {
    cannotRead(inputName, error.code().value());
  } catch (const std::bad_alloc&) {
    throw TableError{TableError::Kind::OutOfMemory, inputName, 0, 1};
  }
  TableWriter writer(file ? file->fd() : STDOUT_FILENO, reader.delimiter());
  RowWriter out(writer, *encoding, reader.delimiter());
  Progress progress(input, err);
  Engine engine(command, out, progress, *encoding, *encoding == Encoding::Utf8);
  RunSummary summary;
  std::size_t line = record.line;  // the row under way, for a message on memory
  try {
    out.write(bom);
    out.write(leading);
    engine.start(record, guessed);
    for (;;) {
      bool more;
      line = reader.line();
      try {
        more = reader.next(record);
      } catch (const std::system_error& error) {
        cannotRead(inputName, error.code().value());
      }
      if (!more) break;
      ++summary.rows;
      summary.failed += !engine.row(record);
      if ((summary.rows & 4095) == 0) progress.update(reader.consumed());
    }
    progress.clear();
    writer.flush();
    if (file) file->commit();
  } catch (const std::system_error& error) {
    progress.clear();
    throw TableError{TableError::Kind::CannotWrite, outputName, error.code().value()};
  } catch (const std::bad_alloc&) {
    progress.clear();
    throw TableError{TableError::Kind::OutOfMemory, inputName, 0, line};
  }
  return summary;
}

}  // namespace

std::string_view Row::cell(std::size_t column) {
  if (column >= record_.cells.size()) return {};
  const std::string_view bytes = record_.value(column, scratch_);
  if (encoding_ == Encoding::Utf8 || isAscii(bytes)) return bytes;
  converted_ = toUtf8(bytes, encoding_);
  return converted_;
}

RunSummary runRows(const TableFiles& files, RowCommand& command, std::ostream& progress) {
  try {
    return run(files, command, progress);
  } catch (const NoConverter&) {
    throw TableError{TableError::Kind::NoConverter, ""};
  }
}

}  // namespace table

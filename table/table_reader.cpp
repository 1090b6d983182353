#include "table_reader.h"

#include "encoding.h"
#include "platform.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

// Hand-written rather than libcsv: libcsv hands over cell values without their place in
// the input, and the output must copy each record's bytes exactly as they came.
namespace table {
namespace {

// From i, past GB18030 characters up to a delimiter or line end; *more when a character
// is cut by the end of what is read so far.
std::size_t skipGb18030(const char* data, std::size_t i, std::size_t end, char delimiter, bool atEnd, bool* more) {
  while (i < end) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (c == static_cast<unsigned char>(delimiter) || c == '\n' || c == '\r') break;
    if (c < 0x81 || c == 0xFF) {
      ++i;
      continue;
    }
    if (i + 4 > end && !atEnd) return *more = true, i;
    const std::size_t length = gb18030Length({data + i, end - i});
    // A character cut short by the end of the input counts byte by byte.
    i += i + length <= end ? length : 1;
  }
  return i;
}

}  // namespace

std::size_t FdSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, platform::callSize(size));
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw std::system_error(errno, std::generic_category());
  }
}

std::size_t MemorySource::read(char* buffer, std::size_t size) {
  const std::size_t n = std::min({size, chunk_, bytes_.size()});
  std::memcpy(buffer, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

std::string_view Record::value(std::size_t cell, std::string& scratch) const {
  const Cell& c = cells[cell];
  std::string_view raw = text.substr(c.begin, c.end - c.begin);
  if (!c.quoted) return raw;
  // "ab""c"de reads as ab"cde, as spreadsheets read it.
  scratch.clear();
  std::size_t i = 1;
  for (;;) {
    const std::size_t quote = raw.find('"', i);
    if (quote == std::string_view::npos) {  // no closing quote: the input ended
      scratch.append(raw.substr(i));
      return scratch;
    }
    scratch.append(raw.substr(i, quote - i));
    if (quote + 1 < raw.size() && raw[quote + 1] == '"') {
      scratch.push_back('"');
      i = quote + 2;
      continue;
    }
    scratch.append(raw.substr(quote + 1));
    return scratch;
  }
}

TableReader::TableReader(ByteSource& source, char delimiter, std::size_t blockSize)
    : source_(source), delimiter_(delimiter), buffer_(std::max<std::size_t>(blockSize, 16)) {}

bool TableReader::fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  // Up to a full buffer: a record is scanned again from its start after each fill, and a
  // pipe hands over 64 KiB at a time, so a long record would be scanned without end.
  const std::size_t before = end_;
  while (end_ < buffer_.size()) {
    const std::size_t n = source_.read(buffer_.data() + end_, buffer_.size() - end_);
    if (n == 0) {
      eof_ = true;
      break;
    }
    end_ += n;
  }
  return end_ > before;
}

std::string_view TableReader::peek(std::size_t size) {
  while (end_ - pos_ < size && fill()) {
  }
  return {buffer_.data() + pos_, std::min(size, end_ - pos_)};
}

void TableReader::skip(std::size_t count) {
  count = std::min(count, end_ - pos_);
  pos_ += count;
  consumed_ += count;
}

bool TableReader::next(Record& record) {
  if (delimiter_ == 0) detectDelimiter();
  for (;;) {
    if (pos_ == end_ && !fill()) return false;
    if (scan(record, eof_)) return true;
    if (!fill()) {
      scan(record, true);
      return true;
    }
  }
}

void TableReader::detectDelimiter() {
  // Each candidate reads the first record as if it were the delimiter, within the first
  // block (whatever the buffer's size): a quote that would open a cell under one reading
  // runs no further.
  peek(kBlockSize);
  const std::size_t savedPos = pos_, savedConsumed = consumed_, savedLine = line_, savedEnd = end_;
  end_ = std::min(end_, pos_ + kBlockSize);
  std::size_t cells[3] = {};
  const char candidates[3] = {',', '\t', ';'};
  Record record;
  for (int k = 0; k < 3; ++k) {
    delimiter_ = candidates[k];
    scan(record, true);
    cells[k] = record.cells.size();
    pos_ = savedPos, consumed_ = savedConsumed, line_ = savedLine, end_ = savedEnd;
  }
  const std::size_t commas = cells[0], tabs = cells[1], semicolons = cells[2];
  delimiter_ = tabs > commas && tabs >= semicolons         ? '\t'
               : semicolons > commas && semicolons > tabs ? ';'
                                                          : ',';
}

bool TableReader::scan(Record& record, bool atEnd) {
  const char* const data = buffer_.data();
  const char delimiter = delimiter_;
  std::size_t i = pos_;
  std::size_t breaks = 0;  // line breaks inside quoted cells
  record.cells.clear();
  record.unclosedQuote = false;
  Cell cell;
  cell.begin = 0;
  std::size_t lineEndSize = 0;
  for (;;) {
    cell.begin = i - pos_;
    cell.quoted = i < end_ && data[i] == '"';
    if (cell.quoted) {
      ++i;
      for (;;) {
        const void* hit = std::memchr(data + i, '"', end_ - i);
        const std::size_t quote = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : end_;
        for (std::size_t k = i; k < quote; ++k)
          breaks += data[k] == '\n' || (data[k] == '\r' && (k + 1 == quote || data[k + 1] != '\n'));
        if (quote == end_) {
          if (!atEnd) return false;
          record.unclosedQuote = true;
          i = end_;
          break;
        }
        if (quote + 1 == end_ && !atEnd) return false;
        if (quote + 1 < end_ && data[quote + 1] == '"') {
          i = quote + 2;
          continue;
        }
        i = quote + 1;
        break;
      }
    }
    // The unquoted cell, or what follows a closing quote, up to a delimiter or line end.
    if (gb18030_) {
      bool more = false;
      i = skipGb18030(data, i, end_, delimiter, atEnd, &more);
      if (more) return false;
    } else {
      while (i < end_) {
        const char c = data[i];
        if (c == delimiter || c == '\n' || c == '\r') break;
        ++i;
      }
    }
    cell.end = i - pos_;
    record.cells.push_back(cell);
    if (i == end_) {
      if (!atEnd) return false;
      break;
    }
    if (data[i] == delimiter) {
      ++i;
      continue;
    }
    if (data[i] == '\n') {
      lineEndSize = 1;
    } else if (i + 1 < end_) {
      lineEndSize = data[i + 1] == '\n' ? 2 : 1;
    } else {
      if (!atEnd) return false;
      lineEndSize = 1;
    }
    break;
  }
  record.text = {data + pos_, i - pos_};
  record.lineEnd = {data + i, lineEndSize};
  record.line = line_;
  line_ += breaks + (lineEndSize > 0 ? 1 : 0);
  const std::size_t size = i + lineEndSize - pos_;
  pos_ += size;
  consumed_ += size;
  return true;
}

}  // namespace table

#include "batch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include "angle/attitude.h"
#include "angle/calculation.h"
#include "cli/table_reader.h"
#include "cli/table_writer.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/text.h"

namespace cli {
namespace {

// Wrong usage, an unreadable input or an unwritable output: the run stops with kUsage.
struct Fatal {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw Fatal{std::move(message)}; }

// ---- columns ----

using Role = BatchOptions::Role;
constexpr int kRoles = BatchOptions::kRoles;

// Header names, compared after normalizeName: the window's captions, the words of
// Chinese field books and the usual English ones.
const struct {
  Role role;
  std::string_view name;
} kHeaderNames[] = {
    {Role::DipDirection, "倾向"},          {Role::DipDirection, "岩层倾向"},
    {Role::DipDirection, "dip direction"}, {Role::DipDirection, "dipdirection"},
    {Role::DipDirection, "dipdir"},        {Role::DipDirection, "dip dir"},
    {Role::DipDirection, "azimuth"},       {Role::DipDirection, "dip azimuth"},
    {Role::Dip, "倾角"},                   {Role::Dip, "岩层倾角"},
    {Role::Dip, "dip"},                    {Role::Dip, "dip angle"},
    {Role::Strike, "走向"},                {Role::Strike, "岩层走向"},
    {Role::Strike, "strike"},              {Role::Attitude, "产状"},
    {Role::Attitude, "岩层产状"},          {Role::Attitude, "attitude"},
    {Role::Section, "剖面方向"},           {Role::Section, "剖面方位"},
    {Role::Section, "section"},            {Role::Section, "section direction"},
    {Role::Section, "section azimuth"},
};

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string_view trimBlanks(std::string_view s) {
  for (;;) {
    if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    else if (startsWith(s, "\u3000")) s.remove_prefix(3);
    else if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    else if (endsWith(s, "\u3000")) s.remove_suffix(3);
    else return s;
  }
}

// A header name as it is compared: blanks trimmed, a unit in brackets at the end dropped
// ("倾角(°)", "dip [deg]"), ASCII lower-cased, '_' and '-' read as spaces, runs of spaces as one.
std::string normalizeName(std::string_view utf8) {
  utf8 = trimBlanks(utf8);
  const struct {
    std::string_view open, close;
  } brackets[] = {{"(", ")"}, {"（", "）"}, {"[", "]"}};
  for (const auto& b : brackets) {
    const std::size_t open = utf8.rfind(b.open);
    if (endsWith(utf8, b.close) && open != std::string_view::npos && open > 0) {
      utf8 = trimBlanks(utf8.substr(0, open));
      break;
    }
  }
  std::string name;
  for (char c : utf8) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '_' || c == '-' || c == '\t') c = ' ';
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name.push_back(c);
  }
  if (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool hasChinese(std::string_view utf8) {
  for (const char16_t c : rt::fromUtf8(utf8))
    if (c >= 0x4E00 && c <= 0x9FFF) return true;
  return false;
}

struct Header {
  std::vector<std::string> names;  // each cell's text in UTF-8
  Language language = Language::English;
};

// The header's first names as a message lists them: enough to recognize the table, and a
// line still, whatever its width.
std::string headerList(const Header& header) {
  constexpr std::size_t kMaxNames = 20;
  std::string list;
  for (std::size_t i = 0; i < header.names.size(); ++i) {
    if (i == kMaxNames) return list + ", …";
    list += (list.empty() ? "\"" : ", \"") + shown(header.names[i]) + "\"";
  }
  return list;
}

struct Columns {
  int of[kRoles] = {-1, -1, -1, -1, -1};
  int operator[](Role role) const { return of[static_cast<int>(role)]; }
  int& operator[](Role role) { return of[static_cast<int>(role)]; }
};

class ColumnFinder {
 public:
  ColumnFinder(const Header& header, const BatchOptions& options, const Session& session)
      : header_(header), options_(options), session_(session) {}

  // The columns the rows are read from; fails when the header lacks them.
  Columns find() const {
    Columns found;
    for (std::size_t i = 0; i < header_.names.size(); ++i) {
      const std::string name = normalizeName(header_.names[i]);
      for (const auto& known : kHeaderNames)
        if (name == known.name && found[known.role] < 0) found[known.role] = static_cast<int>(i);
    }
    for (int role = 0; role < kRoles; ++role)
      if (const std::string& given = options_.columns[role]; !given.empty())
        found.of[role] = columnNamed(given, BatchOptions::kColumnOptions[role]);

    // One way to read the attitude, in this order: an attitude column named by option,
    // dip direction and dip, strike and dip, an attitude column.
    Columns use;
    use[Role::Section] = found[Role::Section];
    if (!options_.column(Role::Attitude).empty()) {
      use[Role::Attitude] = found[Role::Attitude];
    } else if (found[Role::DipDirection] >= 0 && found[Role::Dip] >= 0) {
      use[Role::DipDirection] = found[Role::DipDirection];
      use[Role::Dip] = found[Role::Dip];
    } else if (found[Role::Strike] >= 0 && found[Role::Dip] >= 0) {
      use[Role::Strike] = found[Role::Strike];
      use[Role::Dip] = found[Role::Dip];
    } else if (found[Role::Attitude] >= 0) {
      use[Role::Attitude] = found[Role::Attitude];
    } else {
      fail(session_.say(Message::BatchNoColumns, {headerList(header_)}));
    }
    if (use[Role::Section] < 0 && !options_.section) fail(session_.say(Message::BatchNoSection));
    return use;
  }

 private:
  // The column an option names: a 1-based number or a header name.
  int columnNamed(const std::string& given, const char* option) const {
    if (allDigits(given)) {
      const unsigned long number = given.size() > 9 ? 0 : std::strtoul(given.c_str(), nullptr, 10);
      if (number >= 1 && number <= header_.names.size()) return static_cast<int>(number - 1);
    } else {
      const std::string wanted = normalizeName(given);
      for (std::size_t i = 0; i < header_.names.size(); ++i)
        if (normalizeName(header_.names[i]) == wanted) return static_cast<int>(i);
    }
    fail(session_.say(Message::BatchNoSuchColumn, {option, shown(given), headerList(header_)}));
  }

  const Header& header_;
  const BatchOptions& options_;
  const Session& session_;
};

// ---- files ----

// The temporary file beside -o's file, removed if a signal ends the run; a static
// buffer, since the signal handler may touch nothing else.
char gTemporaryPath[PATH_MAX + 16];
volatile sig_atomic_t gTemporaryExists = 0;

void removeTemporaryAndDie(int signal) {
  if (gTemporaryExists) ::unlink(gTemporaryPath);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

std::string errnoText(int error) { return std::strerror(error); }

// -o's file: written under a temporary name beside it and renamed over it at the end.
// Anything but a regular file (/dev/null, a pipe, a terminal) is written as it is, since
// a rename would put a file in its place.
class OutputFile {
 public:
  OutputFile(const std::string& path, const struct stat& input, const Session& session) : path_(path) {
    struct stat existing;
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
      fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd_ < 0) fail(session.say(Message::BatchCannotWrite, {shownPath(path), errnoText(errno)}));
      return;
    }
    // The same file under any name: a device and inode, not a path, say which it is.
    if (exists && existing.st_dev == input.st_dev && existing.st_ino == input.st_ino)
      fail(session.say(Message::BatchOutputIsInput, {shownPath(path)}));
    // A file its owner made read-only stays so, as it would with the shell's ">".
    if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
      fail(session.say(Message::BatchCannotWrite, {shownPath(path), errnoText(errno)}));
    // A symbolic link stays and points at the new table, as it would after writing through it.
    if (char* target = exists ? ::realpath(path.c_str(), nullptr) : nullptr) {
      path_ = target;
      std::free(target);
    }
    const std::size_t slash = path_.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    const std::string temporary = directory + "." + name + ".XXXXXX";
    if (temporary.size() >= sizeof gTemporaryPath)
      fail(session.say(Message::BatchCannotWrite, {shownPath(path), errnoText(ENAMETOOLONG)}));
    std::memcpy(gTemporaryPath, temporary.c_str(), temporary.size() + 1);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, removeTemporaryAndDie);
    fd_ = ::mkstemp(gTemporaryPath);
    if (fd_ < 0) fail(session.say(Message::BatchCannotWrite, {shownPath(path), errnoText(errno)}));
    gTemporaryExists = 1;
    replace_ = true;
    // mkstemp makes it private; give it the mode the file had, or a new file's.
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
  }
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (gTemporaryExists) ::unlink(gTemporaryPath);
    gTemporaryExists = 0;
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int fd() const { return fd_; }

  void commit() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw std::system_error(errno, std::generic_category());
    if (replace_ && ::rename(gTemporaryPath, path_.c_str()) != 0)
      throw std::system_error(errno, std::generic_category());
    gTemporaryExists = 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool replace_ = false;  // a temporary file to rename over path_
};

// The share of the input read, on standard error when it is a terminal, once the run
// has lasted a second.
class Progress {
 public:
  Progress(const struct stat& input, std::ostream& err)
      : enabled_(::isatty(STDERR_FILENO) == 1),
        total_(S_ISREG(input.st_mode) ? static_cast<double>(input.st_size) : 0),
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

// ---- rows ----

bool isAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Why a row did not compute: the column to blame (-1 for none) and what is wrong with
// it, described twice, for the error cell in the table's language and for standard
// error in the locale's.
struct RowError {
  int column = -1;
  angle::NotationError notation;  // when a cell's text was at fault
  Message message = Message::BatchEmptyCell;
  bool fromNotation = false;
};

class Batch {
 public:
  // checkUtf8: the encoding, UTF-8, was told from the input's start only, and each row is
  // checked to be UTF-8 too.
  Batch(const BatchOptions& options, char delimiter, TableWriter& writer, Progress& progress,
        Encoding encoding, bool checkUtf8, Session& session)
      : options_(options),
        delimiter_(delimiter),
        writer_(writer),
        progress_(progress),
        encoding_(encoding),
        checkUtf8_(checkUtf8),
        session_(session),
        degreeSign_(fromUtf8("°", encoding)) {}

  // Reads the header and writes it with the three new names; fails when its columns
  // are not there.
  void start(const Record& header) {
    std::string scratch;
    for (std::size_t i = 0; i < header.cells.size(); ++i)
      header_.names.emplace_back(trimBlanks(toUtf8(header.value(i, scratch), encoding_)));
    for (const auto& name : header_.names)
      if (hasChinese(name)) header_.language = Language::Chinese;
    columns_ = ColumnFinder(header_, options_, session_).find();
    writer_.write(header.text);
    for (const Message name :
         {Message::BatchHeaderDegrees, Message::BatchHeaderDms, Message::BatchHeaderError})
      writer_.appendCell(fromUtf8(format(header_.language, name), encoding_));
    writer_.write(header.lineEnd);
  }

  // Copies the record and appends its results; false when it did not compute.
  bool row(const Record& record) {
    if (record.blank()) {
      writer_.write(record.lineEnd);
      return true;
    }
    writer_.write(record.text);
    if (record.unclosedQuote) {
      // Cells appended now would land inside the open quote: the record stays as it came.
      report(record.line, session_.say(Message::BatchUnclosedQuote));
      return false;
    }
    RowError error;
    const bool computed = compute(record, &error);
    for (std::size_t i = record.cells.size(); i < header_.names.size(); ++i) writer_.write({&delimiter_, 1});
    if (computed) {
      appendResult(result_.degrees);
      appendResult(result_.dms);
      writer_.write({&delimiter_, 1});
    } else {
      writer_.appendCell("");
      writer_.appendCell("");
      writer_.appendCell(fromUtf8(describe(record, error, header_.language), encoding_));
      report(record.line, describe(record, error, session_.language()));
    }
    writer_.write(record.lineEnd);
    return computed;
  }

 private:
  // The cell of column as a text; false when the row has no such cell or it is blank.
  bool cellText(const Record& record, int column) {
    text_.clear();
    if (column < 0 || column >= static_cast<int>(record.cells.size())) return false;
    const std::string_view bytes = record.value(static_cast<std::size_t>(column), scratch_);
    if (isAscii(bytes))
      text_.assign(bytes.begin(), bytes.end());
    else
      text_ = rt::fromUtf8(toUtf8(bytes, encoding_));
    return !std::ranges::all_of(text_, rt::isBlank);
  }

  bool blank(int column, RowError* error) {
    error->column = column;
    error->message = Message::BatchEmptyCell;
    return false;
  }

  bool notation(int column, const angle::NotationError& notation, RowError* error) {
    error->column = column;
    error->notation = notation;
    error->fromNotation = true;
    return false;
  }

  // The angle in the cell of column.
  bool angleOf(const Record& record, int column, double* degrees, RowError* error) {
    if (!cellText(record, column)) return blank(column, error);
    const angle::AngleReading reading = angle::readAngle(text_);
    if (!reading.ok()) return notation(column, reading.error, error);
    *degrees = reading.degrees;
    return true;
  }

  bool compute(const Record& record, RowError* error) {
    if (checkUtf8_ && !isAscii(record.text) && !isUtf8(record.text)) {
      error->message = Message::BatchRowNotUtf8;
      return false;
    }
    double A = 0, B = 0, C = options_.section.value_or(0);
    int dipDirectionColumn = columns_[Role::DipDirection], dipColumn = columns_[Role::Dip];
    if (const int column = columns_[Role::Attitude]; column >= 0) {
      if (!cellText(record, column)) return blank(column, error);
      const angle::AttitudeReading attitude = angle::readAttitude(
          text_, options_.strike ? angle::FirstAngle::Strike : angle::FirstAngle::DipDirection);
      if (!attitude.ok()) return notation(column, attitude.error, error);
      A = attitude.dipDirection;
      B = attitude.dip;
      dipDirectionColumn = dipColumn = column;
    } else {
      const bool strike = columns_[Role::Strike] >= 0;
      if (strike) dipDirectionColumn = columns_[Role::Strike];
      if (!angleOf(record, dipDirectionColumn, &A, error)) return false;
      if (strike || options_.strike) A = angle::dipDirectionFromStrike(A);
      if (!angleOf(record, dipColumn, &B, error)) return false;
    }
    // A blank section cell takes --section's direction when there is one.
    const int section = columns_[Role::Section];
    if (section >= 0 && (cellText(record, section) || !options_.section) &&
        !angleOf(record, section, &C, error))
      return false;

    rt::clearFloatFlags();
    angle::Input culprit = angle::Input::None;
    try {
      result_ = angle::calculate(A, B, C, options_.ratio, &culprit);
      return true;
    } catch (const rt::Error& e) {
      rt::clearFloatFlags();
      // A vertical stratum along the section, or a result beyond range, is the dip's doing
      // as much as any cell's: the dip's cell is named.
      error->column = culprit == angle::Input::DipDirection ? dipDirectionColumn
                      : culprit == angle::Input::Section    ? section
                                                            : dipColumn;
      error->message = e.kind() == rt::ErrorKind::Undefined ? Message::NoApparentDip
                       : culprit == angle::Input::None || culprit == angle::Input::Ratio
                           ? Message::ResultOutOfRange
                           : Message::TooLargeToCompute;
      return false;
    }
  }

  // The error as a cell or a message line: `dip "30dd": not an angle`.
  std::string describe(const Record& record, const RowError& error, Language language) {
    const std::string problem = error.fromNotation ? cli::describe(language, error.notation, text_)
                                                   : format(language, error.message);
    if (error.column < 0) return problem;
    std::string cell;
    if (error.column < static_cast<int>(record.cells.size()))
      cell = toUtf8(record.value(static_cast<std::size_t>(error.column), scratch_), encoding_);
    return format(language, Message::ArgumentError,
                  {shown(header_.names[static_cast<std::size_t>(error.column)]), shown(cell), problem});
  }

  void report(std::size_t line, const std::string& text) {
    progress_.clear();
    session_.fail(kCannotCompute, session_.say(Message::BatchRowError, {std::to_string(line), text}));
  }

  // A result cell: a delimiter and the text in the table's encoding, quoted when it holds
  // a quote (the DMS text's seconds mark). Both texts are ASCII but for the degree sign,
  // so one pass writes them; anything else takes the general way.
  void appendResult(const rt::Text& text) {
    char cell[128];
    std::size_t n = 0;
    cell[n++] = delimiter_;
    bool quoted = false;
    for (const char16_t c : text) quoted |= c == u'"' || c == static_cast<unsigned char>(delimiter_);
    if (quoted) cell[n++] = '"';
    for (const char16_t c : text) {
      if (n + degreeSign_.size() + 3 > sizeof cell) return appendResultSlowly(text);
      if (c < 0x80) {
        cell[n++] = static_cast<char>(c);
        if (c == u'"') cell[n++] = '"';
      } else if (c == u'°') {
        degreeSign_.copy(cell + n, degreeSign_.size());
        n += degreeSign_.size();
      } else {
        return appendResultSlowly(text);
      }
    }
    if (quoted) cell[n++] = '"';
    writer_.write({cell, n});
  }

  void appendResultSlowly(const rt::Text& text) { writer_.appendCell(fromUtf8(rt::toUtf8(text), encoding_)); }

  const BatchOptions& options_;
  char delimiter_;
  TableWriter& writer_;
  Progress& progress_;
  Encoding encoding_;
  bool checkUtf8_;
  Session& session_;
  std::string degreeSign_;
  Header header_;
  Columns columns_;
  angle::CalculationResult result_;
  rt::Text text_;  // the last cell read, which an error's positions point into
  std::string scratch_;
};

// The encoding of a regular file, told from all of it after the descriptor's offset: a
// table may be ASCII for megabytes before its first Chinese note. Read with pread, so the
// offset stays; nothing when the file cannot be read so.
std::optional<Encoding> fileEncoding(int fd) {
  off_t offset = ::lseek(fd, 0, SEEK_CUR);
  if (offset < 0) return std::nullopt;
  std::vector<char> buffer(TableReader::kBlockSize);
  std::size_t carried = 0;  // a character cut by the end of the last block
  for (;;) {
    const ssize_t n = ::pread(fd, buffer.data() + carried, buffer.size() - carried, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    // A character cut short by the end of the file counts as UTF-8, as one cut by the end
    // of a pipe's first 64 KiB does.
    if (n == 0) return Encoding::Utf8;
    offset += n;
    const std::size_t size = carried + static_cast<std::size_t>(n);
    bool cutShort = false;
    const std::size_t valid = utf8Length({buffer.data(), size}, &cutShort);
    if (valid != size && !cutShort) return Encoding::Gb18030;
    carried = size - valid;
    std::memmove(buffer.data(), buffer.data() + valid, carried);
  }
}

int run(const BatchOptions& options, Session& session) {
  const bool fromFile = !options.input.empty() && options.input != "-";
  const std::string inputName = fromFile ? shownPath(options.input) : "-";
  int inFd = STDIN_FILENO;
  if (fromFile) {
    inFd = ::open(options.input.c_str(), O_RDONLY | O_CLOEXEC);
    if (inFd < 0) fail(session.say(Message::BatchCannotRead, {inputName, errnoText(errno)}));
  }
  struct Closer {
    int fd;
    ~Closer() {
      if (fd != STDIN_FILENO) ::close(fd);
    }
  } closeInput{inFd};
  struct stat input;
  if (::fstat(inFd, &input) != 0) fail(session.say(Message::BatchCannotRead, {inputName, errnoText(errno)}));

  std::optional<OutputFile> file;
  if (!options.output.empty()) file.emplace(options.output, input, session);
  // "batch t.csv >> t.csv" would read its own rows back without end, filling the disk.
  struct stat output;
  if (!file && ::fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode) &&
      output.st_dev == input.st_dev && output.st_ino == input.st_ino)
    fail(session.say(Message::BatchStdoutIsInput, {inputName}));
  const std::string outputName = file ? shownPath(options.output) : "-";
  FdSource source(inFd);
  TableReader reader(source, options.delimiter);
  Record record;
  std::optional<Encoding> encoding = options.encoding;
  if (!encoding && S_ISREG(input.st_mode)) encoding = fileEncoding(inFd);
  // A pipe's encoding is told from its start; a later row that is not UTF-8 then does not
  // compute, and says so.
  bool checkEachRow = !encoding;
  std::string bom;
  try {
    // Enough of the table to tell its encoding, whatever its header's length.
    const std::string_view first = reader.peek(64 * 1024);
    // Neither UTF-8 nor GB18030 starts so: read as either, the table would be noise.
    if (!options.encoding && (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")))
      fail(session.say(Message::BatchUtf16, {inputName}));
    if (!encoding) encoding = detectEncoding(first);
    checkEachRow = checkEachRow && *encoding == Encoding::Utf8;
    bom = byteOrderMark(first, *encoding);
    reader.skip(bom.size());
    if (!reader.next(record)) fail(session.say(Message::BatchEmptyTable, {inputName}));
  } catch (const std::system_error& error) {
    fail(session.say(Message::BatchCannotRead, {inputName, error.code().message()}));
  }
  TableWriter writer(file ? file->fd() : STDOUT_FILENO, reader.delimiter());
  Progress progress(input, session.err());
  Batch batch(options, reader.delimiter(), writer, progress, *encoding, checkEachRow, session);
  bool allComputed = true;
  try {
    writer.write(bom);
    batch.start(record);
    for (std::size_t rows = 1;; ++rows) {
      bool more;
      try {
        more = reader.next(record);
      } catch (const std::system_error& error) {
        fail(session.say(Message::BatchCannotRead, {inputName, error.code().message()}));
      }
      if (!more) break;
      allComputed &= batch.row(record);
      if ((rows & 4095) == 0) progress.update(reader.consumed());
    }
    progress.clear();
    writer.flush();
    if (file) file->commit();
  } catch (const std::system_error& error) {
    progress.clear();
    fail(session.say(Message::BatchCannotWrite, {outputName, error.code().message()}));
  }
  return allComputed ? kOk : kCannotCompute;
}

}  // namespace

int runBatch(const BatchOptions& options, Session& session) {
  try {
    return run(options, session);
  } catch (const Fatal& fatal) {
    return session.fail(kUsage, session.say(Message::CommandPrefix, {"batch"}) + fatal.message);
  }
}

}  // namespace cli

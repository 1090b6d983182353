#include "batch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include "angle/calculation.h"
#include "angle/module1.h"
#include "cli/table_reader.h"
#include "cli/table_writer.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "runtime/variant.h"

namespace cli {
namespace {

enum class Language { Chinese, English };

Language localeLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::strncmp(value, "zh", 2) == 0 ? Language::Chinese : Language::English;
  }
  return Language::English;
}

struct Message {
  const char* chinese;
  const char* english;
  const char* in(Language language) const { return language == Language::Chinese ? chinese : english; }
};

const Message kResultHeader[] = {
    {"视倾角", "apparent dip"}, {"视倾角（度分秒）", "apparent dip DMS"}, {"错误", "error"}};

// Wrong usage or an input that cannot be read: the run stops with status 2.
struct Fatal {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw Fatal{std::move(message)}; }

std::string errnoText(int error) { return std::strerror(error); }

// ---- columns ----

enum class Role { DipDirection, Dip, Strike, Attitude, Section };
constexpr int kRoles = 5;

// Header names, compared after normalizeName: the window's captions, the words of
// Chinese field books and the usual English ones.
const struct {
  Role role;
  std::string_view name;
} kHeaderNames[] = {
    {Role::DipDirection, "倾向"},        {Role::DipDirection, "岩层倾向"},
    {Role::DipDirection, "dip direction"}, {Role::DipDirection, "dipdirection"},
    {Role::DipDirection, "dipdir"},      {Role::DipDirection, "dip dir"},
    {Role::DipDirection, "azimuth"},     {Role::DipDirection, "dip azimuth"},
    {Role::Dip, "倾角"},                 {Role::Dip, "岩层倾角"},
    {Role::Dip, "dip"},                  {Role::Dip, "dip angle"},
    {Role::Strike, "走向"},              {Role::Strike, "岩层走向"},
    {Role::Strike, "strike"},            {Role::Attitude, "产状"},
    {Role::Attitude, "岩层产状"},        {Role::Attitude, "attitude"},
    {Role::Section, "剖面方向"},         {Role::Section, "剖面方位"},
    {Role::Section, "section"},          {Role::Section, "section direction"},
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

struct Header {
  std::vector<std::string> names;  // each cell's text in UTF-8
  Language language = Language::English;
};

std::string headerList(const Header& header) {
  std::string list;
  for (const auto& name : header.names) list += (list.empty() ? "" : ", ") + ("\"" + name + "\"");
  return list;
}

// The column an option names: a 1-based number or a header name.
int namedColumn(const Header& header, const std::string& spec, const char* option) {
  if (allDigits(spec)) {
    const unsigned long number = spec.size() > 9 ? 0 : std::strtoul(spec.c_str(), nullptr, 10);
    if (number >= 1 && number <= header.names.size()) return static_cast<int>(number - 1);
  } else {
    const std::string wanted = normalizeName(spec);
    for (std::size_t i = 0; i < header.names.size(); ++i)
      if (normalizeName(header.names[i]) == wanted) return static_cast<int>(i);
  }
  fail(std::string(option) + " " + spec + ": no such column; the header has " + headerList(header));
}

struct Columns {
  int of[kRoles] = {-1, -1, -1, -1, -1};
  int operator[](Role role) const { return of[static_cast<int>(role)]; }
  int& operator[](Role role) { return of[static_cast<int>(role)]; }
};

Columns findColumns(const Header& header, const BatchOptions& options) {
  Columns found;
  for (std::size_t i = 0; i < header.names.size(); ++i) {
    const std::string name = normalizeName(header.names[i]);
    for (const auto& known : kHeaderNames)
      if (name == known.name && found[known.role] < 0) found[known.role] = static_cast<int>(i);
  }
  const struct {
    const std::string& spec;
    Role role;
    const char* option;
  } named[] = {{options.dipDirectionColumn, Role::DipDirection, "--dip-direction-column"},
               {options.dipColumn, Role::Dip, "--dip-column"},
               {options.strikeColumn, Role::Strike, "--strike-column"},
               {options.attitudeColumn, Role::Attitude, "--attitude-column"},
               {options.sectionColumn, Role::Section, "--section-column"}};
  for (const auto& n : named)
    if (!n.spec.empty()) found[n.role] = namedColumn(header, n.spec, n.option);

  // One way to read the attitude, in this order: an attitude column named by option,
  // dip direction and dip, strike and dip, an attitude column.
  Columns use;
  use[Role::Section] = found[Role::Section];
  if (!options.attitudeColumn.empty()) {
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
    fail("no dip direction and dip, strike and dip, or attitude columns in the header " +
         headerList(header) + "; name them with --dip-direction-column and --dip-column, or --attitude-column");
  }
  if (use[Role::Section] < 0 && !options.section)
    fail("no section direction: give --section, or a section column");
  return use;
}

// ---- reading a row ----

// Angle text to decimal degrees.
double readAngle(const rt::Text& text) { return rt::variantToDouble(Module1::DmsToDegrees(text)); }

bool isAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool isBlankText(const rt::Text& text) {
  for (const char16_t c : text)
    if (!rt::isBlank(c)) return false;
  return true;
}

bool hasChinese(std::string_view utf8) {
  for (const char16_t c : rt::fromUtf8(utf8))
    if (c >= 0x4E00 && c <= 0x9FFF) return true;
  return false;
}

// Why a row did not compute: the column blamed, its cell and what is wrong with it.
struct RowError {
  int column = -1;
  Message what{"", ""};
};

const Message kEmptyCell{"空白", "empty cell"};
const Message kNotAnAngle{"无法读取的角度", "not an angle"};
const Message kAngleTooLarge{"角度过大", "angle too large"};
const Message kNoApparentDip{"直立岩层走向与剖面方向一致，没有视倾角",
                             "no apparent dip: a vertical stratum along the section"};
const Message kOutOfRange{"结果超出范围", "result out of range"};

Message messageOf(rt::ErrorKind kind) {
  switch (kind) {
    case rt::ErrorKind::TypeMismatch:
    case rt::ErrorKind::InvalidArgument:
      return kNotAnAngle;
    case rt::ErrorKind::Overflow:
      return kAngleTooLarge;
    case rt::ErrorKind::Undefined:
      return kNoApparentDip;
    default:
      return kOutOfRange;
  }
}

// ---- writing ----

// The temporary file beside -o's file, removed if a signal ends the run; a static
// buffer, since the signal handler may touch nothing else.
char gTemporaryPath[PATH_MAX + 16];
volatile sig_atomic_t gTemporaryExists = 0;

void removeTemporaryAndDie(int signal) {
  if (gTemporaryExists) ::unlink(gTemporaryPath);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// -o's file: written under a temporary name beside it and renamed over it at the end.
class OutputFile {
 public:
  OutputFile(const std::string& path, const struct stat& input) : path_(path) {
    struct stat existing;
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && existing.st_dev == input.st_dev && existing.st_ino == input.st_ino)
      fail("-o " + path + ": the output may not be the input");
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string temporary = directory + "." + name + ".XXXXXX";
    if (temporary.size() >= sizeof gTemporaryPath) fail("-o " + path + ": " + errnoText(ENAMETOOLONG));
    std::memcpy(gTemporaryPath, temporary.c_str(), temporary.size() + 1);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, removeTemporaryAndDie);
    fd_ = ::mkstemp(gTemporaryPath);
    if (fd_ < 0) fail("-o " + path + ": " + errnoText(errno));
    gTemporaryExists = 1;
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
    if (::rename(gTemporaryPath, path_.c_str()) != 0) throw std::system_error(errno, std::generic_category());
    gTemporaryExists = 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// The share of the input read, on standard error when it is a terminal, once the run
// has lasted a second.
class Progress {
 public:
  explicit Progress(const struct stat& input)
      : enabled_(::isatty(STDERR_FILENO) == 1),
        total_(S_ISREG(input.st_mode) ? static_cast<double>(input.st_size) : 0),
        start_(now()) {}

  void update(std::size_t consumed) {
    if (!enabled_) return;
    const double t = now();
    if (t - start_ < 1 || t - last_ < 0.2) return;
    last_ = t;
    if (total_ > 0)
      std::fprintf(stderr, "\r%3.0f%%", 100 * static_cast<double>(consumed) / total_);
    else
      std::fprintf(stderr, "\r%.0f MB", static_cast<double>(consumed) / 1e6);
    shown_ = true;
  }
  // Clears the line, before another message or at the end.
  void clear() {
    if (shown_) std::fputs("\r\033[K", stderr);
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
  double start_, last_ = 0;
  bool shown_ = false;
};

class Batch {
 public:
  Batch(const BatchOptions& options, char delimiter, TableWriter& writer, Progress& progress,
        Encoding encoding)
      : options_(options),
        delimiter_(delimiter),
        writer_(writer),
        progress_(progress),
        encoding_(encoding),
        language_(localeLanguage()),
        degreeSign_(fromUtf8("°", encoding)) {}

  // Reads the header and writes it with the three new names; fails when its columns
  // are not there.
  void start(const Record& header) {
    std::string scratch;
    for (std::size_t i = 0; i < header.cells.size(); ++i)
      header_.names.push_back(std::string(trimBlanks(toUtf8(header.value(i, scratch), encoding_))));
    header_.language = Language::English;
    for (const auto& name : header_.names)
      if (hasChinese(name)) header_.language = Language::Chinese;
    columns_ = findColumns(header_, options_);
    if (options_.section) {
      try {
        defaultSection_ = readAngle(*options_.section);
      } catch (const rt::Error& error) {
        rt::clearFloatFlags();
        fail("--section " + rt::toUtf8(*options_.section) + ": " + messageOf(error.kind()).in(language_));
      }
    }
    writer_.write(header.text);
    for (const auto& name : kResultHeader) writer_.appendCell(fromUtf8(name.in(header_.language), encoding_));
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
      report(record, RowError{-1, {"引号未闭合", "a quote is not closed"}});
      return false;
    }
    RowError error;
    const bool computed = compute(record, &error);
    for (std::size_t i = record.cells.size(); i < header_.names.size(); ++i) writer_.write({&delimiter_, 1});
    if (computed) {
      appendResult(result_.degrees);
      appendResult(result_.dms);
      writer_.appendCell("");
    } else {
      writer_.appendCell("");
      writer_.appendCell("");
      writer_.appendCell(fromUtf8(describe(record, error, header_.language), encoding_));
      report(record, error);
    }
    writer_.write(record.lineEnd);
    return computed;
  }

 private:
  // The cell of column as a text; false when the row has no such cell or it is blank.
  bool cellText(const Record& record, int column, rt::Text& text) {
    text.clear();
    if (column >= static_cast<int>(record.cells.size())) return false;
    const std::string_view bytes = record.value(static_cast<std::size_t>(column), scratch_);
    if (isAscii(bytes)) {
      text.assign(bytes.begin(), bytes.end());
    } else {
      text = rt::fromUtf8(toUtf8(bytes, encoding_));
    }
    return !isBlankText(text);
  }

  // The angle in the cell of column; false with the error when it is blank or unreadable.
  bool angleOf(const Record& record, int column, double* degrees, RowError* error) {
    error->column = column;
    if (!cellText(record, column, text_)) return error->what = kEmptyCell, false;
    try {
      *degrees = readAngle(text_);
      return true;
    } catch (const rt::Error& e) {
      rt::clearFloatFlags();
      error->what = messageOf(e.kind());
      return false;
    }
  }

  bool compute(const Record& record, RowError* error) {
    double A = 0, B = 0, C = defaultSection_;
    if (columns_[Role::Attitude] >= 0) {
      error->column = columns_[Role::Attitude];
      error->what = {"暂不支持产状列", "attitude columns are not supported yet"};
      return false;
    }
    const bool strike = columns_[Role::Strike] >= 0;
    if (!angleOf(record, strike ? columns_[Role::Strike] : columns_[Role::DipDirection], &A, error))
      return false;
    if (strike || options_.strike) A += 90;
    if (!angleOf(record, columns_[Role::Dip], &B, error)) return false;
    // A blank section cell takes --section's direction when there is one.
    const int section = columns_[Role::Section];
    const bool ownSection =
        section >= 0 && (!options_.section || (section < static_cast<int>(record.cells.size()) &&
                                                 cellText(record, section, text_)));
    if (ownSection && !angleOf(record, section, &C, error)) return false;
    angle::Input culprit = angle::Input::None;
    try {
      result_ = angle::calculate(A, B, C, options_.ratio, &culprit);
      return true;
    } catch (const rt::Error& e) {
      rt::clearFloatFlags();
      error->what = messageOf(e.kind());
      error->column = culprit == angle::Input::Section ? section
                      : culprit == angle::Input::DipDirection
                          ? (strike ? columns_[Role::Strike] : columns_[Role::DipDirection])
                          : columns_[Role::Dip];
      if (e.kind() == rt::ErrorKind::Overflow && culprit == angle::Input::Ratio) error->what = kOutOfRange;
      return false;
    }
  }

  // "dip: not an angle: "30dd"" in UTF-8.
  std::string describe(const Record& record, const RowError& error, Language language) {
    std::string text;
    if (error.column >= 0) {
      text += header_.names[static_cast<std::size_t>(error.column)];
      text += language == Language::Chinese ? "：" : ": ";
    }
    text += error.what.in(language);
    if (error.column >= 0 && error.column < static_cast<int>(record.cells.size())) {
      const std::string cell = toUtf8(record.value(static_cast<std::size_t>(error.column), scratch_), encoding_);
      text += language == Language::Chinese ? "“" + cell + "”" : ": \"" + cell + "\"";
    }
    return text;
  }

  void report(const Record& record, const RowError& error) {
    progress_.clear();
    const std::string text = describe(record, error, language_);
    if (language_ == Language::Chinese)
      std::fprintf(stderr, "第 %zu 行：%s\n", record.line, text.c_str());
    else
      std::fprintf(stderr, "line %zu: %s\n", record.line, text.c_str());
  }

  // A result text in the table's encoding: ASCII but for the degree sign.
  void appendResult(const rt::Text& text) {
    out_.clear();
    for (const char16_t c : text) {
      if (c < 0x80) {
        out_.push_back(static_cast<char>(c));
      } else if (c == u'°') {
        out_ += degreeSign_;
      } else {
        out_ += fromUtf8(rt::toUtf8(rt::Text(1, c)), encoding_);
      }
    }
    writer_.appendCell(out_);
  }

  const BatchOptions& options_;
  char delimiter_;
  TableWriter& writer_;
  Progress& progress_;
  Encoding encoding_;
  Language language_;
  std::string degreeSign_;
  Header header_;
  Columns columns_;
  double defaultSection_ = 0;
  angle::CalculationResult result_;
  rt::Text text_;
  std::string scratch_, out_;
};

int run(const BatchOptions& options) {
  int inFd = STDIN_FILENO;
  const bool fromFile = !options.input.empty() && options.input != "-";
  if (fromFile) {
    inFd = ::open(options.input.c_str(), O_RDONLY | O_CLOEXEC);
    if (inFd < 0) fail(options.input + ": " + errnoText(errno));
  }
  struct FdCloser {
    int fd;
    ~FdCloser() {
      if (fd != STDIN_FILENO) ::close(fd);
    }
  } closeInput{inFd};
  struct stat input;
  if (::fstat(inFd, &input) != 0) fail(options.input + ": " + errnoText(errno));

  std::optional<OutputFile> file;
  if (!options.output.empty()) file.emplace(options.output, input);
  FdSource source(inFd);
  TableReader reader(source, options.delimiter);
  const std::string_view first = reader.peek(64 * 1024);
  const Encoding encoding = options.encoding ? *options.encoding : detectEncoding(first);
  const std::string bom(byteOrderMark(first, encoding));
  reader.skip(bom.size());

  Record record;
  if (!reader.next(record)) fail((fromFile ? options.input : std::string("-")) + ": the table is empty");
  TableWriter writer(file ? file->fd() : STDOUT_FILENO, reader.delimiter());
  Progress progress(input);
  Batch batch(options, reader.delimiter(), writer, progress, encoding);
  writer.write(bom);
  batch.start(record);
  bool allComputed = true;
  for (std::size_t rows = 1; reader.next(record); ++rows) {
    allComputed &= batch.row(record);
    if ((rows & 4095) == 0) progress.update(reader.consumed());
  }
  progress.clear();
  writer.flush();
  if (file) file->commit();
  return allComputed ? kAllComputed : kSomeRowsFailed;
}

}  // namespace

int runBatch(const BatchOptions& options) {
  try {
    return run(options);
  } catch (const Fatal& fatal) {
    std::fprintf(stderr, "apparent-dip batch: %s\n", fatal.message.c_str());
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "apparent-dip batch: %s\n", error.code().message().c_str());
  }
  return kUsageOrInputError;
}

}  // namespace cli

/*
 * Registers the options that the table commands share with CLI11, and once the parse is done turns
 * the bound strings into BatchOptions. Each bad value is reported as a usage error (exit 2) after
 * the command's prefix. addTableOptions must run before the parse and readTableArguments after it:
 * the second reads the strings and the CLI::Option pointers that the first bound into
 * TableArguments. tableErrorText turns each table error kind into a session message. TableRows
 * sends row faults, failed rows and unclosed quotes to the session's error stream.
 */
#include "table_command.h"

#include <CLI/App.hpp>
#include <cerrno>
#include <cstring>

#include "table/platform.h"

namespace cli {
namespace {

// --delimiter: one character, or "tab" / "\t" for the tab.
bool readDelimiter(const std::string& text, char* delimiter) {
  // "tab", "TAB" and the two characters backslash-t all give the tab. The comma expression stores
  // the delimiter and then yields true.
  if (text == "tab" || text == "TAB" || text == "\\t") return *delimiter = '\t', true;
  // Only a single byte below 0x80 is accepted. The double quote, CR and LF are refused, and so is
  // any byte from 0x80 up. On refusal the delimiter is left unchanged.
  if (text.size() != 1 || text[0] == '"' || text[0] == '\n' || text[0] == '\r' ||
      static_cast<unsigned char>(text[0]) >= 0x80)
    return false;
  *delimiter = text[0];
  return true;
}

}  // namespace

void addTableOptions(CLI::App& command, const Session& session, BatchOptions& options,
                     TableArguments& arguments, bool sectionColumn) {
  // type_name("") keeps CLI11 from printing a type name after FILE in the help.
  arguments.fileOption = command.add_option("FILE", options.input, session.say(Message::HelpBatchFile))->type_name("");
  arguments.outputOption =
      command.add_option("-o", options.output, session.say(Message::HelpBatchOutput))->option_text("OUT");
  addRatioOptions(command, session, arguments.ratio);
  command.add_flag("--strike", options.strike, session.say(Message::HelpBatchStrike));
  // What each column holds, in the order of BatchOptions::Role.
  constexpr Message kRoleNames[BatchOptions::kRoles] = {
      Message::DipDirection, Message::Dip, Message::Strike, Message::Attitude, Message::Section};
  // kRoleNames must follow BatchOptions::Role's order. The Section role is skipped unless
  // sectionColumn is set, so a command without it never registers that column option.
  for (int role = 0; role < BatchOptions::kRoles; ++role) {
    if (!sectionColumn && role == static_cast<int>(BatchOptions::Role::Section)) continue;
    command.add_option(BatchOptions::kColumnOptions[role], options.columns[role],
                       session.say(Message::HelpBatchColumn, {session.say(kRoleNames[role])}))
        ->option_text("COLUMN");
  }
  command.add_option("--delimiter", arguments.delimiter, session.say(Message::HelpBatchDelimiter))
      ->option_text("CHAR");
  command.add_option("--encoding", arguments.encoding, session.say(Message::HelpBatchEncoding))
      ->option_text("NAME");
}

bool readTableArguments(Session& session, const std::string& prefix, const TableArguments& arguments,
                        BatchOptions& options) {
  Argument ratioArgument;
  // The ratio is read first. readRatio reports its own failure, so this line only passes the
  // failure on.
  if (!readRatio(session, arguments.ratio, &ratioArgument, &options.ratio)) return false;
  // An empty --delimiter, which also means the option was not given, leaves the delimiter in
  // options at its default.
  if (!arguments.delimiter.empty() && !readDelimiter(arguments.delimiter, &options.delimiter)) {
    session.fail(kUsage, prefix + session.say(Message::BatchBadDelimiter, {shown(arguments.delimiter)}));
    return false;
  }
  if (!arguments.encoding.empty()) {
    // The encoding is parsed into a local, so options.encoding changes only when the name is
    // known.
    table::Encoding encoding{};
    if (!table::encodingFromName(arguments.encoding, &encoding)) {
      session.fail(kUsage, prefix + session.say(Message::BatchBadEncoding, {shown(arguments.encoding)}));
      return false;
    }
    options.encoding = encoding;
  }
  // An empty name, as an unset shell variable gives, names no file: never standard input
  // or output in its place.
  if (arguments.fileOption->count() > 0 && options.input.empty()) {
    // FILE given as "" is reported as a file with an empty name that cannot be read, using the
    // system's no-such-file reason, and with exit 2 rather than 1.
    session.fail(kUsage, prefix + session.say(Message::BatchCannotRead,
                                              {session.say(Message::FileName, {""}), systemReason(ENOENT)}));
    return false;
  }
  // The same rule applies to -o "" on the output side.
  if (arguments.outputOption->count() > 0 && options.output.empty()) {
    session.fail(kUsage, prefix + session.say(Message::BatchCannotWrite,
                                              {session.say(Message::FileName, {""}), systemReason(ENOENT)}));
    return false;
  }
  // -o - is standard output, as FILE - is standard input, never a file named "-".
  if (options.output == "-") options.output.clear();
  return true;
}

std::string tableErrorText(const table::TableError& error, const Session& session) {
  using Kind = table::TableError::Kind;
  // Both names are built because the kind decides which one applies. With an empty path, the first
  // reads "standard input" and the second "standard output".
  const std::string input = session.fileName(error.path, false);
  const std::string output = session.fileName(error.path, true);
  const std::string reason = systemReason(error.error);
  switch (error.kind) {
    case Kind::CannotRead: return session.say(Message::BatchCannotRead, {input, reason});
    case Kind::CannotWrite: return session.say(Message::BatchCannotWrite, {output, reason});
    case Kind::CannotWriteIn: return session.say(Message::BatchCannotWriteIn, {shownPath(error.path), reason});
    case Kind::OutputIsInput: return session.say(Message::BatchOutputIsInput, {output});
    case Kind::StdoutIsInput: return session.say(Message::BatchStdoutIsInput, {input});
    case Kind::EmptyTable: return session.say(Message::BatchEmptyTable, {input});
    case Kind::Utf16: return session.say(Message::BatchUtf16, {input});
    case Kind::NoConverter: {
      // The missing converter is named in Chinese for a Chinese session and in English for every
      // other language.
      const table::platform::Wording& lacks = table::platform::kMissingConverter;
      return session.say(Message::BatchNoConverter,
                         {session.language() == Language::Chinese ? lacks.chinese : lacks.english});
    }
    // OutOfMemory reports error.line as a number, not a file name.
    case Kind::OutOfMemory: return session.say(Message::BatchOutOfMemory, {std::to_string(error.line)});
  }
  // Reached only for a kind outside the enumerators listed above, and gives empty text.
  return {};
}

// The last cell gets the message in language_, which is the table's language, while problem uses
// the session's language. The file and standard error can therefore differ in language.
void TableRows::fault(table::Row&, table::RowFault, std::vector<std::string>& cells, std::string& problem) {
  cells.back() = format(language_, Message::BatchRowNotUtf8);
  problem = session_.say(Message::BatchRowNotUtf8);
}

// Each failed row becomes one line on standard error. The code returned by fail is dropped, so
// reporting a row does not end the command.
void TableRows::report(std::size_t line, const std::string& problem) {
  session_.fail(kCannotCompute, session_.say(Message::BatchRowError, {std::to_string(line), problem}));
}

void TableRows::reportUnclosedQuote(std::size_t line) { report(line, session_.say(Message::BatchUnclosedQuote)); }

}  // namespace cli

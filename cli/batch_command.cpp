#include "batch_command.h"

#include <CLI/App.hpp>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "batch.h"
#include "ratio_options.h"

namespace cli {
namespace {

struct BatchArguments {
  std::string section, delimiter, encoding;
  RatioOptions ratio;
  BatchOptions options;
  CLI::Option* sectionOption = nullptr;
  CLI::Option* fileOption = nullptr;
  CLI::Option* outputOption = nullptr;
};

// --delimiter: one character, or "tab" / "\t" for the tab.
bool readDelimiter(const std::string& text, char* delimiter) {
  if (text == "tab" || text == "TAB" || text == "\\t") return *delimiter = '\t', true;
  if (text.size() != 1 || text[0] == '"' || text[0] == '\n' || text[0] == '\r' ||
      static_cast<unsigned char>(text[0]) >= 0x80)
    return false;
  *delimiter = text[0];
  return true;
}

int runBatchCommand(Session& session, BatchArguments& arguments) {
  BatchOptions& options = arguments.options;
  const std::string prefix = session.say(Message::CommandPrefix, {"batch"});
  // A value that no row can be computed with stops the run before it starts: usage.
  if (arguments.sectionOption->count() > 0) {
    double section = 0;
    if (!readAngleArgument(session, {Message::Section, arguments.section}, &section)) return kUsage;
    options.section = section;
  }
  Argument ratioArgument;
  if (!readRatio(session, arguments.ratio, &ratioArgument, &options.ratio)) return kUsage;
  if (!arguments.delimiter.empty() && !readDelimiter(arguments.delimiter, &options.delimiter))
    return session.fail(kUsage,
                        prefix + session.say(Message::BatchBadDelimiter, {shown(arguments.delimiter)}));
  if (!arguments.encoding.empty()) {
    table::Encoding encoding{};
    if (!table::encodingFromName(arguments.encoding, &encoding))
      return session.fail(kUsage,
                          prefix + session.say(Message::BatchBadEncoding, {shown(arguments.encoding)}));
    options.encoding = encoding;
  }
  // An empty name, as an unset shell variable gives, names no file: never standard input
  // or output in its place.
  if (arguments.fileOption->count() > 0 && options.input.empty())
    return session.fail(kUsage, prefix + session.say(Message::BatchCannotRead,
                                                     {session.say(Message::FileName, {""}), systemReason(ENOENT)}));
  if (arguments.outputOption->count() > 0 && options.output.empty())
    return session.fail(kUsage, prefix + session.say(Message::BatchCannotWrite,
                                                     {session.say(Message::FileName, {""}), systemReason(ENOENT)}));
  return runBatch(options, session);
}

}  // namespace

Command addBatchCommand(CLI::App& parent, Session& session) {
  auto arguments = std::make_shared<BatchArguments>();
  BatchOptions& options = arguments->options;
  CLI::App* batch = parent.add_subcommand("batch", session.say(Message::HelpBatch));
  arguments->fileOption =
      batch->add_option("FILE", options.input, session.say(Message::HelpBatchFile))->type_name("");
  arguments->outputOption =
      batch->add_option("-o", options.output, session.say(Message::HelpBatchOutput))->option_text("OUT");
  arguments->sectionOption =
      batch->add_option("--section", arguments->section, session.say(Message::HelpBatchSection))
          ->option_text("AZ");
  addRatioOptions(*batch, session, arguments->ratio);
  batch->add_flag("--strike", options.strike, session.say(Message::HelpBatchStrike));
  // What each column holds, in the order of BatchOptions::Role.
  constexpr Message kRoleNames[BatchOptions::kRoles] = {
      Message::DipDirection, Message::Dip, Message::Strike, Message::Attitude, Message::Section};
  for (int role = 0; role < BatchOptions::kRoles; ++role)
    batch->add_option(BatchOptions::kColumnOptions[role], options.columns[role],
                      session.say(Message::HelpBatchColumn, {session.say(kRoleNames[role])}))
        ->option_text("COLUMN");
  batch->add_option("--delimiter", arguments->delimiter, session.say(Message::HelpBatchDelimiter))
      ->option_text("CHAR");
  batch->add_option("--encoding", arguments->encoding, session.say(Message::HelpBatchEncoding))
      ->option_text("NAME");
  batch->footer(session.say(Message::HelpBatchFooter));
  return {batch, [arguments, &session] { return runBatchCommand(session, *arguments); }};
}

}  // namespace cli

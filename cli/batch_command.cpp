/*
 * Registers the batch subcommand and, when it runs, reads --section and the table options into
 * BatchOptions, then hands them to runBatch. The arguments live in a shared_ptr that the run
 * callback captures. CLI11 writes the parsed text into that object while parsing, and the callback
 * reads the same object later.
 */
#include "batch_command.h"

#include <CLI/App.hpp>
#include <memory>
#include <string>
#include <vector>

#include "batch.h"
#include "table_command.h"

namespace cli {
namespace {

// --section is kept as text and is read as an angle only when it was given; sectionOption is what
// tells whether it was.
struct BatchArguments {
  std::string section;
  TableArguments table;
  BatchOptions options;
  CLI::Option* sectionOption = nullptr;
};

int runBatchCommand(Session& session, BatchArguments& arguments) {
  BatchOptions& options = arguments.options;
  const std::string prefix = session.say(Message::CommandPrefix, {"batch"});
  // A value that no row can be computed with stops the run before it starts: usage.
  if (arguments.sectionOption->count() > 0) {
    double section = 0;
    // options.section is set only when the text reads as an angle; otherwise readAngleArgument has
    // already reported it.
    if (!readAngleArgument(session, {Message::Section, arguments.section}, &section)) return kUsage;
    options.section = section;
  }
  // Runs after --section is read, so every option is checked before runBatch touches any input.
  if (!readTableArguments(session, prefix, arguments.table, options)) return kUsage;
  return runBatch(options, session);
}

}  // namespace

Command addBatchCommand(CLI::App& parent, Session& session) {
  auto arguments = std::make_shared<BatchArguments>();
  CLI::App* batch = parent.add_subcommand("batch", session.say(Message::HelpBatch));
  arguments->sectionOption =
      batch->add_option("--section", arguments->section, session.say(Message::HelpBatchSection))
          ->option_text("AZ");
  addTableOptions(*batch, session, arguments->options, arguments->table, true);
  batch->footer(session.say(Message::HelpBatchFooter));
  return {batch, [arguments, &session] { return runBatchCommand(session, *arguments); }};
}

}  // namespace cli

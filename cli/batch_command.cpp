#include "batch_command.h"

#include <CLI/App.hpp>
#include <memory>
#include <string>
#include <vector>

#include "angle/calculation.h"
#include "batch.h"
#include "runtime/error.h"
#include "runtime/float_check.h"
#include "table_command.h"

namespace cli {
namespace {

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
    const Argument argument{Message::Section, arguments.section};
    if (!readAngleArgument(session, argument, &section)) return kUsage;
    // Too large to turn into radians, it would fail every row with no cell to name.
    rt::clearFloatFlags();
    angle::Input culprit = angle::Input::None;
    try {
      angle::calculate(0, 0, section, 1, &culprit);
    } catch (const rt::Error&) {
      rt::clearFloatFlags();
      if (culprit == angle::Input::Section)
        return session.failArgument(kUsage, argument, session.say(Message::TooLargeToCompute));
    }
    options.section = section;
  }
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

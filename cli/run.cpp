#include "run.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <iostream>

#include "batch_command.h"
#include "calc_command.h"
#include "section_command.h"
#include "runtime/text.h"
#include "session.h"
#include "true_dip_command.h"

namespace cli {
namespace {

// The commands, in the order help lists them.
constexpr AddCommand kCommands[] = {addCalcCommand, addTrueDipCommand, addBatchCommand, addSectionCommand};

// CLI11 takes "-.5" or "-°30" for an option. Every option here is long or a letter, so an
// argument of a minus and then neither a letter nor a minus can only be a negative number
// or angle: it goes through the parser behind this mark, which every value loses again.
constexpr char kKeepPositional = '\x1F';

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string marked(std::string arg, bool operand) {
  const bool negativeAngle = arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && !isAsciiLetter(arg[1]);
  const bool optionLike = !arg.empty() && arg[0] == '-';
  if ((operand && optionLike) || negativeAngle || (!arg.empty() && arg[0] == kKeepPositional))
    arg.insert(arg.begin(), kKeepPositional);
  return arg;
}

std::string unmarked(std::string value) {
  if (!value.empty() && value[0] == kKeepPositional) value.erase(0, 1);
  return value;
}

void localize(CLI::App& app, const Session& session) {
  const auto formatter = app.get_formatter();
  const std::pair<const char*, Message> labels[] = {{"Usage", Message::LabelUsage},
                                                    {"OPTIONS", Message::LabelOptions},
                                                    {"SUBCOMMAND", Message::LabelCommand},
                                                    {"Positionals", Message::GroupPositionals}};
  for (const auto& [label, message] : labels) formatter->label(label, session.say(message));
  formatter->column_width(24);
}

// Once the commands are added: their group heading, and the values of every option
// freed of the mark that kept them positional.
void finish(CLI::App& app, const Session& session) {
  for (CLI::App* command : app.get_subcommands({})) {
    command->group(session.say(Message::GroupCommands));
    finish(*command, session);
  }
  for (CLI::Option* option : app.get_options()) {
    option->group(session.say(Message::GroupOptions));
    if (option->get_type_size() != 0) option->transform(unmarked);
  }
}

// How usage errors name the command given, if any: "calc: " before the message, and
// "apparent-dip calc" to ask for its help.
struct CommandNames {
  std::string prefix, help;
};

CommandNames commandNames(const Session& session, const CLI::App& app) {
  const auto selected = app.get_subcommands();
  if (selected.empty()) return {"", "apparent-dip"};
  const std::string name = selected.front()->get_name();
  return {session.say(Message::CommandPrefix, {name}), "apparent-dip " + name};
}

// Every option of app and its commands.
std::vector<const CLI::Option*> allOptions(const CLI::App& app) {
  std::vector<const CLI::Option*> options;
  for (const CLI::Option* option : app.get_options()) options.push_back(option);
  for (const CLI::App* command : app.get_subcommands({}))
    for (const CLI::Option* option : command->get_options()) options.push_back(option);
  return options;
}

// How many times option stands among the words before "--", as --name, --name=value or -n.
std::size_t timesGiven(const CLI::Option& option, const std::vector<std::string>& args) {
  std::size_t times = 0;
  for (const std::string& word : args) {
    if (word == "--") break;
    for (const std::string& name : option.get_lnames())
      times += word == "--" + name || word.starts_with("--" + name + "=");
    for (const std::string& name : option.get_snames()) times += word == "-" + name;
  }
  return times;
}

// CLI11's own errors as the catalogue's messages, the option found from the words given
// and the parser's counts, not from CLI11's English text.
int usageError(Session& session, const CLI::App& app, const CLI::ParseError& error,
               const std::vector<std::string>& args) {
  const auto [prefix, help] = commandNames(session, app);
  const std::vector<const CLI::Option*> options = allOptions(app);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    for (const CLI::Option* option : options) {
      const std::size_t given = timesGiven(*option, args);
      if (given == 0 || option->get_items_expected_max() == 0) continue;
      const std::string name = option->get_name();
      if (given > 1 && option->get_items_expected_max() == option->get_items_expected_min())
        return session.fail(kUsage, session.say(Message::OptionRepeated, {prefix, name}));
      if (static_cast<int>(option->count()) < option->get_items_expected_min() * static_cast<int>(given)) {
        const std::string values =
            option->get_option_text().empty() ? option->get_type_name() : option->get_option_text();
        return session.fail(kUsage, session.say(Message::NeedsValues, {prefix, name, values, help}));
      }
    }
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&error)) {
    for (const CLI::Option* option : options)
      for (const CLI::Option* other : option->get_excludes())
        if (option->count() > 0 && other->count() > 0)
          return session.fail(kUsage,
                              session.say(Message::OptionsExclude, {prefix, option->get_name(), other->get_name()}));
  }
  return session.fail(kUsage, session.say(Message::UsageDetail, {prefix, shown(error.what()), help}));
}

std::string commandList(const std::vector<Command>& commands) {
  std::string list;
  for (const Command& command : commands) {
    if (!list.empty()) list += ", ";
    list += command.app->get_name();
  }
  return list;
}

// What the parser left, less the "--" that CLI11 keeps there once it has ended the options.
std::vector<std::string> leftOvers(const CLI::App& app) {
  std::vector<std::string> words = app.remaining(true);
  std::erase(words, "--");
  return words;
}

// Arguments left over by the parser: an unknown option, or a word no command takes.
int leftOver(Session& session, const CLI::App& app, const std::vector<Command>& commands,
             const Command* chosen) {
  const std::string word = shown(unmarked(leftOvers(app).front()));
  const bool option = word.size() > 1 && word[0] == '-';
  const auto [prefix, help] = commandNames(session, app);
  if (option) return session.fail(kUsage, session.say(Message::UnknownOption, {prefix, word, help}));
  if (chosen) return session.fail(kUsage, session.say(Message::UnexpectedArgument, {prefix, word, help}));
  return session.fail(kUsage, session.say(Message::UnknownCommand, {word, commandList(commands)}));
}

int runParsed(const std::vector<std::string>& args, Session& session) {
  CLI::App app(session.say(Message::HelpProgram), "apparent-dip");
  // The same options everywhere: on Windows CLI11 would take "/path" for an option.
  app.allow_windows_style_options(false);
  localize(app, session);
  app.set_help_flag("-h,--help", session.say(Message::HelpHelp));
  app.set_version_flag("--version", std::string("apparent-dip ") + APPARENT_DIP_VERSION,
                       session.say(Message::HelpVersion));
  app.allow_extras();
  app.footer(session.say(Message::HelpFooter));
  std::vector<Command> commands;
  for (const AddCommand add : kCommands) commands.push_back(add(app, session));
  finish(app, session);

  // CLI11 takes the arguments last first. They keep their bytes: a file name need not be
  // UTF-8, and an angle that is not reads as U+FFFD anyway; Session::fail makes every
  // message valid UTF-8.
  // Nothing after the first "--" is an option, as POSIX has it: such words are marked here
  // and the "--" dropped, since CLI11 ends a list of angles at a "--" after its first angle.
  const auto end = std::find(args.begin(), args.end(), "--");
  std::vector<std::string> reversed;
  reversed.reserve(args.size());
  for (auto it = args.rbegin(); it != args.rend(); ++it)
    if (it.base() - 1 != end) reversed.push_back(marked(*it, it.base() - 1 > end));
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    session.out() << app.help();
    return kOk;
  } catch (const CLI::CallForAllHelp&) {
    session.out() << app.help("", CLI::AppFormatMode::All);
    return kOk;
  } catch (const CLI::CallForVersion& version) {
    session.writeLine(version.what());
    return kOk;
  } catch (const CLI::ParseError& error) {
    return usageError(session, app, error, args);
  }

  const Command* chosen = nullptr;
  for (const Command& command : commands)
    if (command.app->parsed()) chosen = &command;
  if (!leftOvers(app).empty()) return leftOver(session, app, commands, chosen);
  if (!chosen) return session.fail(kUsage, session.say(Message::MissingCommand, {commandList(commands)}));
  return chosen->run();
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        Language language) {
  Session session(language, out, err);
  try {
    int code = runParsed(args, session);
    out.flush();
    // As batch does for a standard output it cannot write: trouble, not a value.
    if (!out) code = session.fail(kUsage, session.say(Message::WriteFailed));
    return code;
  } catch (const std::exception& error) {
    // Nothing should get here; if it does, it is reported as a line, never a crash.
    return session.fail(kCannotCompute, session.say(Message::InternalError, {error.what()}));
  } catch (...) {
    return session.fail(kCannotCompute, session.say(Message::InternalError, {"?"}));
  }
}

}  // namespace cli

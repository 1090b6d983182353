/*
 * Registers the `section` subcommand with CLI11 and, once parsing is done, turns the parsed words
 * into SectionOptions for runSection. addSectionCommand binds every option into one shared
 * SectionArguments, which the returned callback keeps alive by capturing it. runSectionCommand
 * then separates the table file from --line's points and reads the table options. It checks
 * --max-offset, --xy and the picture paths, returning kUsage at the first bad one before any row
 * is read.
 */
#include "section_command.h"

#include <CLI/App.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "section.h"
#include "table_command.h"

namespace cli {
namespace {

// The --max-offset and --xy values are kept as raw text so they can be checked after parsing; the
// option pointers let count() tell an absent option from one given with empty text.
struct SectionArguments {
  std::string maxOffset, xy;
  TableArguments table;
  SectionOptions options;
  CLI::Option* maxOffsetOption = nullptr;
  CLI::Option* xyOption = nullptr;
  CLI::Option* svgOption = nullptr;
  CLI::Option* dxfOption = nullptr;
};

int runSectionCommand(Session& session, SectionArguments& arguments) {
  SectionOptions& options = arguments.options;
  const std::string prefix = session.say(Message::CommandPrefix, {"section"});
  // --line takes every word after it; the first that holds no comma is no point but the
  // table, when no other names it.
  const auto isPoint = [](const std::string& word) {
    return word.find(',') != std::string::npos || word.find("\uFF0C") != std::string::npos;
  };
  const auto firstWord = std::find_if_not(options.line.begin(), options.line.end(), isPoint);
  if (firstWord != options.line.end()) {
    const std::size_t words = static_cast<std::size_t>(options.line.end() - firstWord);
    if (arguments.table.fileOption->count() > 0 || words > 1) {
      // If FILE is given elsewhere, the first non-point word is reported as the extra one;
      // otherwise that word is taken as the table, and the word after it is reported.
      const std::string extra = shown(*(arguments.table.fileOption->count() > 0 ? firstWord : firstWord + 1));
      return session.fail(kUsage, session.say(Message::UnexpectedArgument, {prefix, extra, "apparent-dip section"}));
    }
    options.table.input = *firstWord;
    // Only that one word is removed; any later words have already been rejected above, so what
    // remains in line is all points.
    options.line.erase(firstWord);
  }
  if (!readTableArguments(session, prefix, arguments.table, options.table)) return kUsage;
  if (arguments.maxOffsetOption->count() > 0) {
    const Argument argument{Message::MaxOffset, arguments.maxOffset};
    double offset = 0;
    if (!readNumberArgument(session, argument, &offset)) return kUsage;
    // Written as !(offset >= 0) so that NaN is refused along with negative values; zero is
    // allowed.
    if (!(offset >= 0)) return session.failArgument(kUsage, argument, session.say(Message::SectionNegativeOffset));
    options.maxOffset = offset;
  }
  if (arguments.xyOption->count() > 0) {
    std::string xy = arguments.xy;
    // Only ASCII letters are upper-cased, so "ne", "En" and "NE" are all accepted.
    for (char& c : xy)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (xy == "NE") options.xy = AxisOrder::NorthEast;
    else if (xy == "EN") options.xy = AxisOrder::EastNorth;
    else return session.fail(kUsage, prefix + session.say(Message::SectionBadAxisOrder, {shown(arguments.xy)}));
  }
  // An empty path means "no picture", so a --svg or --dxf given with empty text would otherwise
  // draw nothing silently; it is reported as an unwritable file instead.
  for (const auto& [option, path] : {std::pair{arguments.svgOption, &options.svg}, std::pair{arguments.dxfOption, &options.dxf}})
    if (option->count() > 0 && path->empty())
      return session.fail(kUsage, prefix + session.say(Message::BatchCannotWrite,
                                                       {session.say(Message::FileName, {""}), systemReason(ENOENT)}));
  return runSection(options, session);
}

}  // namespace

Command addSectionCommand(CLI::App& parent, Session& session) {
  // CLI11 writes into the fields of this struct, so it must outlive parsing; the lambda below
  // holds the shared_ptr to keep it alive.
  auto arguments = std::make_shared<SectionArguments>();
  SectionOptions& options = arguments->options;
  CLI::App* section = parent.add_subcommand("section", session.say(Message::HelpSection));
  // allow_extra_args lets --line take every word after it, which is why the table's file name can
  // end up among the points.
  section->add_option("--line", options.line, session.say(Message::HelpSectionLine))
      ->option_text("X,Y X,Y ...")
      ->allow_extra_args(true);
  arguments->maxOffsetOption =
      section->add_option("--max-offset", arguments->maxOffset, session.say(Message::HelpSectionMaxOffset))
          ->option_text("D");
  arguments->xyOption = section->add_option("--xy", arguments->xy, session.say(Message::HelpSectionXy))
                            ->option_text("NE|EN");
  arguments->svgOption =
      section->add_option("--svg", options.svg, session.say(Message::HelpSectionSvg))->option_text("PICTURE");
  arguments->dxfOption =
      section->add_option("--dxf", options.dxf, session.say(Message::HelpSectionDxf))->option_text("PICTURE");
  addTableOptions(*section, session, options.table, arguments->table, false);
  section->footer(session.say(Message::HelpSectionFooter));
  return {section, [arguments, &session] { return runSectionCommand(session, *arguments); }};
}

}  // namespace cli

#include "batch_columns.h"

#include <string_view>

namespace cli {
namespace {

using Role = BatchOptions::Role;
constexpr int kRoles = BatchOptions::kRoles;

// Header names, compared after table::normalizeName: the window's captions, the words of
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
    // A bare "section" or "剖面" names the section, often by its number: only names that
    // say direction or azimuth give one.
    {Role::Section, "剖面方向"},           {Role::Section, "剖面方位"},
    {Role::Section, "剖面方位角"},         {Role::Section, "section direction"},
    {Role::Section, "section azimuth"},    {Role::Section, "section trend"},
};

[[noreturn]] void fail(std::string message) { throw ColumnError{std::move(message)}; }

// Names no column matches may be read in the wrong encoding: say which was assumed, and
// how to choose the other.
std::string encodingNote(const table::Header& header, const Session& session) {
  if (!header.encodingGuessed) return {};
  bool ascii = true;
  for (const std::string& name : header.names)
    for (const char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return {};
  const bool gb = header.encoding == table::Encoding::Gb18030;
  return session.say(Message::BatchEncodingAssumed, {gb ? "GB18030" : "UTF-8", gb ? "utf-8" : "gb18030"});
}

}  // namespace

std::string headerList(const table::Header& header) {
  constexpr std::size_t kMaxNames = 20;
  std::string list;
  for (std::size_t i = 0; i < header.names.size(); ++i) {
    if (i == kMaxNames) return list + ", …";
    list += (list.empty() ? "\"" : ", \"") + shown(header.names[i]) + "\"";
  }
  return list;
}

Columns findColumns(const table::Header& header, const BatchOptions& options, const Session& session,
                    bool sectionNeeded) {
  Columns found, given;
  for (std::size_t i = 0; i < header.names.size(); ++i) {
    const std::string name = table::normalizeName(header.names[i]);
    for (const auto& known : kHeaderNames)
      if (name == known.name && found[known.role] < 0) found[known.role] = static_cast<int>(i);
  }
  for (int role = 0; role < kRoles; ++role) {
    const std::string& text = options.columns[role];
    if (text.empty()) continue;
    const auto column = table::columnNamed(header, text);
    if (!column)
      fail(session.say(Message::BatchNoSuchColumn,
                       {BatchOptions::kColumnOptions[role], shown(text), headerList(header)}));
    given.of[role] = static_cast<int>(*column);
  }
  const auto option = [](Role role) { return BatchOptions::kColumnOptions[static_cast<int>(role)]; };
  const auto name = [&](int column) { return shown(header.names[static_cast<std::size_t>(column)]); };
  // Two options that read the attitude two ways, or two header columns that could both
  // give it with no option to choose: never a silent pick.
  const auto clash = [&](Role a, Role b) { fail(session.say(Message::BatchOptionsClash, {option(a), option(b)})); };
  const auto ambiguous = [&](Role a, Role b) {
    fail(session.say(Message::BatchAmbiguousColumns, {name(found[a]), name(found[b]), option(a), option(b)}));
  };

  Columns use;
  const bool givenDirection = given[Role::DipDirection] >= 0 || given[Role::Strike] >= 0;
  if (given[Role::Attitude] >= 0) {
    for (const Role other : {Role::DipDirection, Role::Strike, Role::Dip})
      if (given[other] >= 0) clash(Role::Attitude, other);
    use[Role::Attitude] = given[Role::Attitude];
  } else if (givenDirection || given[Role::Dip] >= 0) {
    // An option names a column of the dip direction, strike or dip: the two-column way,
    // each column from its option first.
    if (given[Role::DipDirection] >= 0 && given[Role::Strike] >= 0) clash(Role::DipDirection, Role::Strike);
    if (givenDirection) {
      use[Role::DipDirection] = given[Role::DipDirection];
      use[Role::Strike] = given[Role::Strike];
    } else if (found[Role::DipDirection] >= 0 && found[Role::Strike] >= 0) {
      ambiguous(Role::DipDirection, Role::Strike);
    } else {
      use[Role::DipDirection] = found[Role::DipDirection];
      use[Role::Strike] = found[Role::Strike];
    }
    use[Role::Dip] = given[Role::Dip] >= 0 ? given[Role::Dip] : found[Role::Dip];
    if ((use[Role::DipDirection] < 0 && use[Role::Strike] < 0) || use[Role::Dip] < 0)
      fail(session.say(Message::BatchNoColumns, {headerList(header)}) + encodingNote(header, session));
  } else {
    if (found[Role::DipDirection] >= 0 && found[Role::Strike] >= 0) ambiguous(Role::DipDirection, Role::Strike);
    if (found[Role::Attitude] >= 0)
      for (const Role other : {Role::Dip, Role::DipDirection, Role::Strike})
        if (found[other] >= 0) ambiguous(Role::Attitude, other);
    if ((found[Role::DipDirection] >= 0 || found[Role::Strike] >= 0) && found[Role::Dip] >= 0) {
      use[Role::DipDirection] = found[Role::DipDirection];
      use[Role::Strike] = found[Role::Strike];
      use[Role::Dip] = found[Role::Dip];
    } else if (found[Role::Attitude] >= 0) {
      use[Role::Attitude] = found[Role::Attitude];
    } else {
      fail(session.say(Message::BatchNoColumns, {headerList(header)}) + encodingNote(header, session));
    }
  }

  // The section's direction: a column named by option (--section then fills its blank
  // cells), --section, or a column whose name says it holds the direction; never both of
  // the last two unasked.
  if (given[Role::Section] >= 0) {
    use[Role::Section] = given[Role::Section];
  } else if (found[Role::Section] >= 0 && options.section) {
    fail(session.say(Message::BatchSectionTwice, {name(found[Role::Section])}));
  } else {
    use[Role::Section] = found[Role::Section];
  }
  if (sectionNeeded && use[Role::Section] < 0 && !options.section) fail(session.say(Message::BatchNoSection));
  return use;
}

}  // namespace cli

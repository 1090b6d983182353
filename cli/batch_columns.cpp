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
    {Role::Section, "剖面方向"},           {Role::Section, "剖面方位"},
    {Role::Section, "section"},            {Role::Section, "section direction"},
    {Role::Section, "section azimuth"},
};

[[noreturn]] void fail(std::string message) { throw ColumnError{std::move(message)}; }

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

Columns findColumns(const table::Header& header, const BatchOptions& options, const Session& session) {
  Columns found;
  for (std::size_t i = 0; i < header.names.size(); ++i) {
    const std::string name = table::normalizeName(header.names[i]);
    for (const auto& known : kHeaderNames)
      if (name == known.name && found[known.role] < 0) found[known.role] = static_cast<int>(i);
  }
  for (int role = 0; role < kRoles; ++role) {
    const std::string& given = options.columns[role];
    if (given.empty()) continue;
    const auto column = table::columnNamed(header, given);
    if (!column)
      fail(session.say(Message::BatchNoSuchColumn,
                       {BatchOptions::kColumnOptions[role], shown(given), headerList(header)}));
    found.of[role] = static_cast<int>(*column);
  }

  // One way to read the attitude, in this order: an attitude column named by option,
  // dip direction and dip, strike and dip, an attitude column.
  Columns use;
  use[Role::Section] = found[Role::Section];
  if (!options.column(Role::Attitude).empty()) {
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
    fail(session.say(Message::BatchNoColumns, {headerList(header)}));
  }
  if (use[Role::Section] < 0 && !options.section) fail(session.say(Message::BatchNoSection));
  return use;
}

}  // namespace cli

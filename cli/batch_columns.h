#pragma once
// Which columns of a table `batch` reads: found by their header names (Chinese or
// English) or as the options name them.
#include <string>

#include "batch.h"
#include "table/header.h"

namespace cli {

// The columns a batch reads, by BatchOptions::Role; -1 for a column it does not read.
struct Columns {
  int of[BatchOptions::kRoles] = {-1, -1, -1, -1, -1};
  int operator[](BatchOptions::Role role) const { return of[static_cast<int>(role)]; }
  int& operator[](BatchOptions::Role role) { return of[static_cast<int>(role)]; }
};

// A column cannot be found, or the header leaves the choice open: the message says why.
struct ColumnError {
  std::string message;
};

// The columns the rows are read from: a column named by an option always wins over one
// found by its header name. Fails with ColumnError when the header lacks them, when two
// header columns could give the same quantity and no option says which, when two options
// read the attitude two ways, or when --section meets a section-direction column unasked;
// and, when sectionNeeded, when there is neither a section column nor --section.
Columns findColumns(const table::Header& header, const BatchOptions& options, const Session& session,
                    bool sectionNeeded = true);

// The header's first names as a message lists them: enough to recognize the table, and a
// line still, whatever its width.
std::string headerList(const table::Header& header);

}  // namespace cli

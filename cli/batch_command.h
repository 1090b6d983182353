#pragma once
// `apparent-dip batch [FILE | -] --section AZ [--ratio R | --scales V H] [--strike]
// [-o OUT]` and its column, delimiter and encoding options: the apparent dip of every row
// of a table (see batch.h).
#include "session.h"

namespace cli {

Command addBatchCommand(CLI::App& parent, Session& session);

}  // namespace cli

#pragma once
// An error reporter that keeps each report instead of showing it, for the window tests
// and the handler benchmark.
#include <vector>

#include "error_reporter.h"

class RecordingReporter : public app::ErrorReporter {
 public:
  void report(const app::ErrorReport& error) override { reports.push_back(error); }
  std::vector<app::ErrorReport> reports;
};

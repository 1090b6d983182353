#pragma once
// An error reporter that keeps each report instead of showing it, for the window tests
// and the handler benchmark.
#include <vector>

#include "form/error_report.h"

class RecordingReporter : public form::ErrorReporter {
 public:
  void report(const form::ErrorReport& error) override { reports.push_back(error); }
  std::vector<form::ErrorReport> reports;
};

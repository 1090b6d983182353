// The row engine with a command of its own, as a second table command would use it: the
// columns it needs found from the header, its cells appended, its row errors reported.
#include "table/row_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "table/encoding.h"
#include "table/table_error.h"

namespace {

namespace fs = std::filesystem;

// Appends the length of each row's "name" cell; an empty name is the row's error.
class NameLength : public table::RowCommand {
 public:
  // Throws a std::string rather than a table error when the header lacks the column; the refusal
  // test catches it by that type.
  std::vector<std::string> start(const table::Header& header) override {
    // Asked for "Name" while the inputs say "NAME" and "name", so these tests rely on the lookup
    // ignoring case.
    const auto column = table::columnNamed(header, "Name");
    if (!column) throw std::string("no name");
    column_ = *column;
    // The two names become the appended header cells, and cells holds one entry for each of them
    // in every row.
    return {"length", "error"};
  }
  // Returning false marks the row failed. problem is what report later receives together with the
  // row's line.
  bool compute(table::Row& row, std::vector<std::string>& cells, std::string& problem) override {
    const std::string_view name = row.cell(column_);
    if (name.empty()) {
      // The comma and quotes force the writer to quote this cell and double the inner quotes, as
      // the expected output shows.
      cells[1] = "empty, \"name\"";
      problem = "empty";
      return false;
    }
    cells[0] = std::to_string(name.size());
    return true;
  }
  // Called instead of compute for a row the engine cannot read; it fills the error cell and the
  // problem alike.
  void fault(table::Row&, table::RowFault, std::vector<std::string>& cells, std::string& problem) override {
    cells[1] = problem = "not UTF-8";
  }
  // Keeps each report as "line: problem" so the test can compare them in order.
  void report(std::size_t line, const std::string& problem) override {
    reported.push_back(std::to_string(line) + ": " + problem);
  }
  void reportUnclosedQuote(std::size_t line) override { reported.push_back(std::to_string(line) + ": quote"); }

  std::vector<std::string> reported;

 private:
  // Set by start before any compute call.
  std::size_t column_ = 0;
};

class RowEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("row_engine_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes input to in.csv in the per-test directory, runs the engine into out.csv, and returns
  // out.csv's bytes, or an empty string when no output file exists.
  std::string run(const std::string& input, table::RunSummary* summary, NameLength& command) {
    const fs::path in = dir_ / "in.csv", out = dir_ / "out.csv";
    std::ofstream(in, std::ios::binary) << input;
    std::ostringstream progress;
    *summary = table::runRows({in.string(), out.string(), 0, std::nullopt}, command, progress);
    std::ifstream result(out, std::ios::binary);
    return {std::istreambuf_iterator<char>(result), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(RowEngine, appends_a_commands_cells_and_reports_its_failed_rows) {
  NameLength command;
  table::RunSummary summary;
  const std::string out = run("id;NAME\r\n1;abc\r\n2;\r\n\r\n;\r\n3\r\n", &summary, command);
  EXPECT_EQ(out,
            "id;NAME;length;error\r\n"
            "1;abc;3;\r\n"
            "2;;;\"empty, \"\"name\"\"\"\r\n"
            "\r\n"
            ";\r\n"
            "3;;;\"empty, \"\"name\"\"\"\r\n");
  // All five records after the header count, the blank one included.
  EXPECT_EQ(summary.rows, 5u);
  EXPECT_EQ(summary.failed, 2u);
  EXPECT_EQ(command.reported, (std::vector<std::string>{"3: empty", "6: empty"}));
}

// Skipped when the platform has no GB18030 converter, which is probed by converting one byte.
TEST_F(RowEngine, writes_gb18030_cells_into_a_gb18030_table) {
  try {
    table::gb18030ToUtf8("a");
  } catch (const table::NoConverter&) {
    GTEST_SKIP() << "this system cannot convert GB18030 (wine has no code page 54936)";
  }
  NameLength command;
  table::RunSummary summary;
  // 名 in GB18030 (C3 FB) in a table that decodes as GB18030 throughout.
  EXPECT_EQ(run("name,note\n\xC3\xFB,\xB0\xA1\n", &summary, command),
            "name,note,length,error\n\xC3\xFB,\xB0\xA1,3,\n");  // the UTF-8 name's length
}

TEST_F(RowEngine, leaves_no_output_when_the_command_refuses_the_header) {
  NameLength command;
  table::RunSummary summary;
  // start throws before anything is written, so afterwards out.csv is absent and in.csv is the
  // directory's only entry, with no leftover temporary file.
  EXPECT_THROW(run("id\n1\n", &summary, command), std::string);
  EXPECT_FALSE(fs::exists(dir_ / "out.csv"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(RowEngine, says_which_input_it_cannot_read) {
  NameLength command;
  std::ostringstream progress;
  try {
    // The input is missing and the output path is empty; the error carries its kind, the path as
    // given, and the system's ENOENT.
    table::runRows({(dir_ / "missing.csv").string(), "", 0, std::nullopt}, command, progress);
    FAIL() << "no error";
  } catch (const table::TableError& error) {
    EXPECT_EQ(error.kind, table::TableError::Kind::CannotRead);
    EXPECT_EQ(error.path, (dir_ / "missing.csv").string());
    EXPECT_EQ(error.error, ENOENT);
  }
}

}  // namespace

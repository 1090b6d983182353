// `batch` run in-process on real Windows files: names in Chinese, the output put in place
// in one step, a read-only output left alone, GB18030, the NUL device, CRLF kept, and the
// input refused as its own output under another name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "batch_in_process.h"
#include "cli/run.h"

namespace {

namespace fs = std::filesystem;


// Builds the path from the bytes as UTF-8 through std::u8string; on Windows a path built from a
// plain std::string would read them in the active code page instead, and the Chinese names would
// not come through.
fs::path fromUtf8(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Gives a path back as UTF-8 bytes, the form in which `batch` takes its arguments and in which
// names() reports file names.
std::string toUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// Binary mode writes the bytes as given, so the "\r\n" endings are not turned into "\r\r\n" on
// Windows.
void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Binary mode keeps the "\r\n" written by the program, so comparisons see the line endings
// exactly. A file that is missing gives an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BatchFiles : public ::testing::Test {
 protected:
  // The random seed and the test name give each test a directory of its own. Removing it first
  // clears anything an earlier run with the same seed left behind.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("batch_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Owner write is given back to out.csv, which leaves_a_read_only_output_as_it_was leaves
  // read-only, before the directory is removed. The error codes keep a cleanup failure from
  // throwing.
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_ / "out.csv", fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  std::string path(const std::string& name) const { return toUtf8(dir_ / fromUtf8(name)); }
  // Tests count these names to show that only the expected files remain and no temporary file is
  // left in the directory.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(toUtf8(entry.path().filename()));
    return found;
  }

  fs::path dir_;
  const std::string table_ = "dipdir,dip\r\n120,45\r\n";
  // The input columns come first, then the apparent dip, its DMS text and an empty error column,
  // with CRLF kept. 26.565051177078 is atan(0.5) in degrees: 0.565051 × 60 = 33.9 minutes and
  // 0.903 × 60 ≈ 54 seconds, which gives 26°33'54". The seconds mark is doubled because the field
  // is quoted.
  const std::string projected_ = "dipdir,dip,apparent dip,apparent dip (DMS),error\r\n"
                                 "120,45,26.565051177078,\"26°33'54\"\"\",\r\n";
};

TEST_F(BatchFiles, reads_and_writes_chinese_file_names_and_keeps_crlf) {
  writeFile(fromUtf8(path("地层.csv")), table_);
  const BatchOutcome outcome = batch({path("地层.csv"), "-o", path("视倾角.csv")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(readFile(fromUtf8(path("视倾角.csv"))), projected_);
}

TEST_F(BatchFiles, replaces_the_output_in_one_step_and_leaves_no_temporary_file) {
  writeFile(fromUtf8(path("in.csv")), table_);
  writeFile(fromUtf8(path("out.csv")), "old\r\n");
  const BatchOutcome outcome = batch({path("in.csv"), "-o", path("out.csv")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(readFile(fromUtf8(path("out.csv"))), projected_);
  // Two names means in.csv and out.csv only: whatever file was used to replace the output in one
  // step is gone.
  EXPECT_EQ(names().size(), 2u);
}

TEST_F(BatchFiles, leaves_a_read_only_output_as_it_was) {
  writeFile(fromUtf8(path("in.csv")), table_);
  writeFile(fromUtf8(path("out.csv")), "old\r\n");
  // Write permission is removed for every class, so the existing output cannot be replaced.
  fs::permissions(fromUtf8(path("out.csv")), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                 fs::perm_options::remove);
  const BatchOutcome outcome = batch({path("in.csv"), "-o", path("out.csv")});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.err.find("out.csv"), std::string::npos) << outcome.err;
  EXPECT_EQ(readFile(fromUtf8(path("out.csv"))), "old\r\n");
  EXPECT_EQ(names().size(), 2u);
}

// Windows converts GB18030 with code page 54936, which wine 8 lacks: there the run says
// so in Windows' terms, not glibc's.
TEST_F(BatchFiles, converts_gb18030_or_names_the_missing_code_page) {
  // The note column holds the same bytes that encoding_test lists as GB18030.
  writeFile(fromUtf8(path("in.csv")), "dipdir,dip,note\r\n120,45,\xC7\xE3\xCF\xF2\r\n");
  const BatchOutcome outcome = batch({"--encoding", "GB18030", path("in.csv"), "-o", path("out.csv")});
  // Either branch can pass. The status shows whether this system converted the text, in which case
  // the bytes must come out unchanged, or named the missing code page.
  if (outcome.status == 0) {
    EXPECT_NE(readFile(fromUtf8(path("out.csv"))).find("120,45,\xC7\xE3\xCF\xF2,26.565051177078"), std::string::npos);
  } else {
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "apparent-dip: batch: this system cannot convert GB18030 text (it has no code page 54936): "
              "convert the table to UTF-8 first\n");
  }
}

TEST_F(BatchFiles, writes_to_the_nul_device) {
  writeFile(fromUtf8(path("in.csv")), table_);
  // NUL is the Windows null device; only in.csv may remain afterwards, so no output file and no
  // temporary file appear in the directory.
  const BatchOutcome outcome = batch({path("in.csv"), "-o", "NUL"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(names().size(), 1u);
}

TEST_F(BatchFiles, refuses_the_input_as_its_own_output_under_another_name) {
  writeFile(fromUtf8(path("in.csv")), table_);
  std::string other = path("in.csv");
  // Forward slashes give a different string that names the same file. `batch` must see that it is
  // the input, fail with status 2 and leave the input untouched.
  for (char& c : other)
    if (c == '\\') c = '/';
  const BatchOutcome outcome = batch({path("in.csv"), "-o", other});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(readFile(fromUtf8(path("in.csv"))), table_);
}

TEST_F(BatchFiles, reads_and_writes_paths_longer_than_260_characters) {
  fs::path deep = dir_;
  // Six folders of 50 characters add 306 characters plus separators, so the folder alone passes
  // 260 characters; the ASSERT below checks this.
  for (int i = 0; i < 6; ++i) deep /= std::string(50, static_cast<char>('a' + i));
  fs::create_directories(deep);
  const std::string folder = toUtf8(deep);
  ASSERT_GT(folder.size(), 260u);
  writeFile(deep / "in.csv", table_);
  const BatchOutcome outcome = batch({folder + "\\in.csv", "-o", folder + "\\out.csv"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(readFile(deep / "out.csv"), projected_);
}

}  // namespace

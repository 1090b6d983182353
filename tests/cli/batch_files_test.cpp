// `batch` with -o, run in-process: the files it reads and writes, named as the user
// named them, and what it leaves behind when it cannot write.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"

namespace {

struct Outcome {
  int status;
  std::string err;
};

Outcome batch(std::vector<std::string> args) {
  args.insert(args.begin(), {"batch", "--section", "60"});
  std::ostringstream out, err;
  const int status = cli::run(args, out, err, cli::Language::English);
  return {status, err.str()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(d))
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.emplace_back(entry->d_name);
    ::closedir(d);
  }
  return names;
}

class BatchFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/batch_files_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    ::chmod(dir_.c_str(), 0700);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
  const std::string table_ = "dipdir,dip\n120,45\n";
  const std::string projected_ = "dipdir,dip,apparent dip,apparent dip (DMS),error\n"
                                 "120,45,26.565051177078,\"26°33'54\"\"\",\n";
};

TEST_F(BatchFiles, reads_and_writes_file_names_that_are_not_utf8) {
  const std::string input = path("\xB5\xD8\xB2\xE3.csv");  // 地层.csv in GBK
  const std::string output = path("out\xB5\xD8.csv");
  writeFile(input, table_);
  const Outcome outcome = batch({input, "-o", output});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(readFile(output), projected_);
}

TEST_F(BatchFiles, names_a_file_that_is_not_utf8_with_its_bytes_escaped) {
  const Outcome outcome = batch({path("no\xB5\xD8.csv")});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.err.find("no\\xB5\\xD8.csv"), std::string::npos) << outcome.err;
}

}  // namespace

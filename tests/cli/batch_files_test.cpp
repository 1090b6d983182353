// `batch` run in-process on real files, pipes and descriptors: the files it reads and
// writes, named as the user named them, how it tells a table's encoding, and what it
// leaves behind when it cannot write.
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch_in_process.h"
#include "cli/run.h"

namespace {


// batch with standard input a pipe that the table is written into.
BatchOutcome batchFromPipe(const std::string& table, std::vector<std::string> args) {
  // Runs batch with its standard input reading a pipe. The table is written from a separate thread
  // while batch reads, because a table larger than the pipe's buffer (such as the 70 KiB one
  // below) would block a write made before batch starts reading.
  int fds[2];
  // With no pipe, batch is never run, and the outcome carries status -1 with that text as its
  // error.
  if (::pipe(fds) != 0) return {-1, "no pipe"};
  std::thread writer([&] {
    // A run that reads none of it closes the pipe: write then fails, and kills no one.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    // Each write may take only part of what is left, so the loop resumes at the offset already
    // written. A result of zero or less, such as a write to a pipe with no reader, ends the loop.
    for (std::size_t done = 0; done < table.size();) {
      const ssize_t n = ::write(fds[1], table.data() + done, table.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
  });
  // Standard input is duplicated first so it can be restored. After dup2 and the close, descriptor
  // 0 is the only one left on the pipe's read end.
  const int savedInput = ::dup(STDIN_FILENO);
  ::dup2(fds[0], STDIN_FILENO);
  ::close(fds[0]);
  const BatchOutcome outcome = batch(std::move(args));
  ::dup2(savedInput, STDIN_FILENO);
  ::close(savedInput);
  // The join comes after standard input is restored. Restoring it closes the last read end, so a
  // writer still blocked in write fails and ends instead of hanging the test.
  writer.join();
  return outcome;
}

// Binary mode keeps \r\n and non-UTF-8 bytes unchanged. The temporary stream is flushed and closed
// at the end of the statement, and write errors are not checked.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Gives every byte of the file, or an empty string when it cannot be opened.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names come in readdir's order, which is unsorted, so callers that compare whole lists sort them
// first. A directory that cannot be opened gives an empty list.
std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(d)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  }
  return names;
}

// Each test gets a fresh directory under the test framework's temporary folder. TearDown removes
// it with everything in it and ignores any failure.
class BatchFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, which is why the buffer is passed by data() and only
    // copied to dir_ afterwards.
    std::string pattern = ::testing::TempDir() + "batch_files_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
  const std::string table_ = "dipdir,dip\n120,45\n";
  // Shows what batch writes for table_. The result columns are appended, the error column is
  // empty, and the DMS value is quoted with its inner quote doubled. As a check: 0.565051177078 ×
  // 60 = 33.903', and 0.903 × 60 ≈ 54.2", which gives 26°33'54".
  const std::string projected_ = "dipdir,dip,apparent dip,apparent dip (DMS),error\n"
                                 "120,45,26.565051177078,\"26°33'54\"\"\",\n";
};

// The names are passed to batch as raw bytes. Reading and writing must both succeed without
// converting them to UTF-8.
TEST_F(BatchFiles, reads_and_writes_file_names_that_are_not_utf8) {
  const std::string input = path("\xB5\xD8\xB2\xE3.csv");  // 地层.csv in GBK
  const std::string output = path("out\xB5\xD8.csv");
  writeFile(input, table_);
  const BatchOutcome outcome = batch({input, "-o", output});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(readFile(output), projected_);
}

// The input does not exist, so batch fails with status 2. Each non-UTF-8 byte must appear in the
// message as a \xHH escape.
TEST_F(BatchFiles, names_a_file_that_is_not_utf8_with_its_bytes_escaped) {
  const BatchOutcome outcome = batch({path("no\xB5\xD8.csv")});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.err.find("no\\xB5\\xD8.csv"), std::string::npos) << outcome.err;
}

TEST_F(BatchFiles, writes_into_a_pipe_and_leaves_it_a_pipe) {
  const std::string table = path("t.csv"), fifo = path("fifo");
  writeFile(table, table_);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Held open for reading, so the writer's open does not wait; the table fits its buffer.
  const int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const BatchOutcome outcome = batch({table, "-o", fifo});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // One non-blocking read on the FIFO. The whole table is expected in that read, and a failed or
  // empty read compares as an empty string.
  char buffer[4096];
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), projected_);
  // lstat, unlike stat, sees the FIFO itself, so this checks that the output was not replaced by a
  // regular file.
  struct stat after;
  ASSERT_EQ(::lstat(fifo.c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

TEST_F(BatchFiles, writes_through_a_symbolic_link_and_keeps_the_link) {
  const std::string table = path("t.csv");
  writeFile(table, table_);
  ASSERT_EQ(::mkdir(path("sub").c_str(), 0700), 0);
  writeFile(path("sub/real.csv"), "old\n");
  ASSERT_EQ(::symlink("sub/real.csv", path("link.csv").c_str()), 0);
  const BatchOutcome outcome = batch({table, "-o", path("link.csv")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  struct stat link;
  ASSERT_EQ(::lstat(path("link.csv").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(readFile(path("sub/real.csv")), projected_);
  // Only the target remains in sub, so nothing written beside it is left behind.
  std::vector<std::string> left = namesIn(dir_ + "/sub");
  EXPECT_EQ(left, std::vector<std::string>{"real.csv"});
}

TEST_F(BatchFiles, writes_through_a_symbolic_link_to_a_file_not_there_yet) {
  const std::string table = path("t.csv");
  writeFile(table, table_);
  ASSERT_EQ(::mkdir(path("sub").c_str(), 0700), 0);
  // The link dangles until batch creates its target through it.
  ASSERT_EQ(::symlink("sub/new.csv", path("link.csv").c_str()), 0);
  const BatchOutcome outcome = batch({table, "-o", path("link.csv")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  struct stat link;
  ASSERT_EQ(::lstat(path("link.csv").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(readFile(path("sub/new.csv")), projected_);
}

TEST_F(BatchFiles, refuses_the_input_under_another_name_and_leaves_it_alone) {
  const std::string table = path("t.csv");
  writeFile(table, table_);
  ASSERT_EQ(::link(table.c_str(), path("hard.csv").c_str()), 0);
  ASSERT_EQ(::symlink("t.csv", path("soft.csv").c_str()), 0);
  // A hard link and a symbolic link to the input must both be refused, whichever way the name
  // reaches the same file.
  for (const std::string& output : {path("hard.csv"), path("soft.csv")}) {
    SCOPED_TRACE(output);
    const BatchOutcome outcome = batch({table, "-o", output});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("is the input file"), std::string::npos) << outcome.err;
    EXPECT_EQ(readFile(table), table_);
  }
  // The refusals create no file, so the directory holds exactly what the test made.
  std::vector<std::string> left = namesIn(dir_);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"hard.csv", "soft.csv", "t.csv"}));
}

TEST_F(BatchFiles, says_in_one_line_which_output_cannot_be_written_and_leaves_nothing) {
  const std::string table = path("t.csv");
  writeFile(table, table_);
  ASSERT_EQ(::mkdir(path("locked").c_str(), 0500), 0);
  struct {
    std::string output, said;
  } cases[] = {
      {path("missing/out.csv"), "cannot write in the folder \"" + path("missing") + "\": No such file or directory\n"},
      {path("locked"), "cannot write \"" + path("locked") + "\": Is a directory\n"},
      {"/dev/full", "cannot write \"/dev/full\": No space left on device\n"},
  };
  // Each unwritable output gives status 2 and exactly one line that names the path and the
  // system's reason.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const BatchOutcome outcome = batch({table, "-o", c.output});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "apparent-dip: batch: " + c.said);
  }
  if (::geteuid() != 0) {  // root writes into a read-only folder
    const BatchOutcome outcome = batch({table, "-o", path("locked/out.csv")});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "apparent-dip: batch: cannot write in the folder \"" + path("locked") +
                               "\": Permission denied\n");
  }
  // No partial or temporary output is left, either in the test directory or in the read-only
  // folder.
  std::vector<std::string> left = namesIn(dir_);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"locked", "t.csv"}));
  EXPECT_TRUE(namesIn(path("locked")).empty());
}

// An ASCII header and 64 KiB of ASCII rows, then rows in GB18030: 倾向 in a note, and an
// attitude with ∠.
std::string lateGb18030Table() {
  // The loop adds ASCII rows until the table passes 70 KiB. The GB18030 bytes therefore appear
  // only after the first 64 KiB, so looking at the start of the file alone would see pure ASCII.
  std::string table = "dipdir,dip,note\n";
  while (table.size() < 70 * 1024) table += "120,45,ok\n";
  // The last rows test two things: a \r\n ending must survive into the output, and a quoted field
  // holding a comma must stay one field.
  return table + "120,45,\xC7\xE3\xCF\xF2\r\n\"120\xA1\xCF\",45,\"a,b\"\n";
}

// The file is read whole, so its encoding is taken as GB18030. Status 1 comes from the last row's
// unreadable dip direction.
TEST_F(BatchFiles, tells_a_files_encoding_from_all_of_it) {
  const std::string input = path("late.csv"), output = path("out.csv");
  writeFile(input, lateGb18030Table());
  const BatchOutcome outcome = batch({input, "-o", output});
  EXPECT_EQ(outcome.status, 1) << outcome.err;  // 120∠45 is no dip direction
  const std::string table = readFile(output);
  // Every ° written, from the first row to the last, is GB18030's.
  EXPECT_EQ(table.find("\xC2\xB0"), std::string::npos);
  EXPECT_NE(table.find("\n120,45,ok,26.565051177078,\"26\xA1\xE3" "33'54\"\"\",\n"), std::string::npos);
  // The note row keeps its bytes and its \r\n. The failing row gets empty result columns.
  EXPECT_NE(table.find("\n120,45,\xC7\xE3\xCF\xF2,26.565051177078,\"26\xA1\xE3" "33'54\"\"\",\r\n\"120\xA1\xCF\",45,\"a,b\",,,"),
            std::string::npos);
  // The message names the field in UTF-8, whatever encoding the table had.
  EXPECT_NE(outcome.err.find("\"120∠\""), std::string::npos) << outcome.err;
}

// A pipe cannot be read ahead, so the table is taken as UTF-8, and each bad row is reported when
// it is reached.
TEST_F(BatchFiles, reports_a_late_row_of_a_pipe_that_is_not_utf8_and_keeps_its_bytes) {
  const std::string table = lateGb18030Table();
  const std::string output = path("out.csv");
  const BatchOutcome outcome = batchFromPipe(table, {"-o", output});

  EXPECT_EQ(outcome.status, 1);
  // Counting the newlines gives the number of lines, header included. The two non-UTF-8 rows are
  // therefore the last two lines, at lines - 1 and lines.
  const std::size_t lines = static_cast<std::size_t>(std::count(table.begin(), table.end(), '\n'));
  const std::string said = "not UTF-8, though the table is read as UTF-8; the row stays as it came "
                           "(if the table is GB18030, give --encoding gb18030)";
  EXPECT_EQ(outcome.err, "apparent-dip: line " + std::to_string(lines - 1) + ": " + said + "\n" +
                             "apparent-dip: line " + std::to_string(lines) + ": " + said + "\n");
  const std::string projected = readFile(output);
  // The early ASCII rows, written before the bad bytes were seen, use the UTF-8 degree sign.
  EXPECT_NE(projected.find("\n120,45,ok,26.565051177078,\"26°33'54\"\"\",\n"), std::string::npos);
  // Both bad rows keep their bytes unchanged, get empty result columns, and carry the message in
  // their error column.
  const std::string end = "120,45,\xC7\xE3\xCF\xF2,,,\"" + said + "\"\r\n\"120\xA1\xCF\",45,\"a,b\",,,\"" + said + "\"\n";
  ASSERT_GE(projected.size(), end.size());
  EXPECT_EQ(projected.substr(projected.size() - end.size()), end);
}

TEST_F(BatchFiles, takes_an_empty_name_for_no_file_not_for_standard_input_or_output) {
  const std::string table = path("t.csv");
  writeFile(table, table_);
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{""}, "cannot read \"\": No such file or directory"},
      {{table, "-o", ""}, "cannot write \"\": No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    // Standard input is a pipe holding a valid table. If batch wrongly read it for the empty name,
    // it would succeed rather than block or report this error.
    const BatchOutcome outcome = batchFromPipe(table_, c.args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "apparent-dip: batch: " + c.said + "\n");
  }
}

TEST_F(BatchFiles, leaves_a_read_only_output_as_it_was) {
  // Root can write a mode-0444 file, so this test cannot show anything when run as root.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const std::string table = path("t.csv"), output = path("kept.csv");
  writeFile(table, table_);
  writeFile(output, "kept\n");
  ASSERT_EQ(::chmod(output.c_str(), 0444), 0);
  const BatchOutcome outcome = batch({table, "-o", output});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "apparent-dip: batch: cannot write \"" + output + "\": Permission denied\n");
  EXPECT_EQ(readFile(output), "kept\n");
}

TEST_F(BatchFiles, refuses_a_standard_output_appending_to_the_input) {
  const std::string table = path("t.csv");
  writeFile(table, table_);
  const int appended = ::open(table.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(appended, 0);
  // Flushed before the redirect, so output already buffered goes to the real standard output and
  // not into the table.
  std::fflush(stdout);
  const int savedOutput = ::dup(STDOUT_FILENO);
  ::dup2(appended, STDOUT_FILENO);
  ::close(appended);
  // No -o is given, so batch writes to standard output. Here that is the input opened for
  // appending, and batch must refuse it before changing any of the input.
  const BatchOutcome outcome = batch({table});
  ::dup2(savedOutput, STDOUT_FILENO);
  ::close(savedOutput);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "apparent-dip: batch: standard output is the input, \"" + table +
                             "\"; write the result to another file\n");
  EXPECT_EQ(readFile(table), table_);
}

// -o /dev/stdout >> FILE: the table goes after what FILE held, never in a new file that
// replaces it.
TEST_F(BatchFiles, writes_through_a_standard_output_it_is_named_as_and_keeps_what_was_there) {
  const std::string table = path("t.csv"), log = path("log.csv");
  writeFile(table, table_);
  writeFile(log, "earlier\n");
  const int appended = ::open(log.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(appended, 0);
  std::fflush(stdout);
  const int savedOutput = ::dup(STDOUT_FILENO);
  ::dup2(appended, STDOUT_FILENO);
  ::close(appended);
  const BatchOutcome outcome = batch({table, "-o", "/dev/stdout"});
  ::dup2(savedOutput, STDOUT_FILENO);
  ::close(savedOutput);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(readFile(log), "earlier\n" + projected_);
  // Only the table and the log exist, so no new file replaced the log.
  EXPECT_EQ(namesIn(dir_).size(), 2u);
}

TEST_F(BatchFiles, keeps_its_errors_out_of_the_table_when_started_without_standard_error) {
  const std::string table = path("t.csv"), output = path("out.csv");
  writeFile(table, "dipdir,dip\n130,xx\n");
  const int input = ::open(table.c_str(), O_RDONLY);
  ASSERT_GE(input, 0);
  const int savedInput = ::dup(STDIN_FILENO), savedError = ::dup(STDERR_FILENO);
  ::dup2(input, STDIN_FILENO);
  ::close(input);
  ::close(STDERR_FILENO);
  // argv needs char*, so a mutable copy of the path supplies one.
  std::string outputArgument = output;
  char* argv[] = {const_cast<char*>("apparent-dip"), const_cast<char*>("batch"),
                  const_cast<char*>("--section"), const_cast<char*>("60"), const_cast<char*>("-o"),
                  outputArgument.data()};
  // The whole command line goes through cli::run with descriptor 2 closed. If a file batch opens
  // were given descriptor 2, its error text would land in that file, and the expected output below
  // checks that it does not.
  const int status = cli::run(6, argv);
  ::dup2(savedError, STDERR_FILENO);
  ::dup2(savedInput, STDIN_FILENO);
  ::close(savedError);
  ::close(savedInput);
  // Writes to the closed standard error leave std::cerr in a failed state. Clearing it lets later
  // output reach the restored descriptor.
  std::cerr.clear();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(readFile(output), "dipdir,dip,apparent dip,apparent dip (DMS),error\n"
                              "130,xx,,,\"dip \"\"xx\"\": not an angle\"\n");
}

}  // namespace

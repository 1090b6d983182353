// `batch` as a real process meets signals, limits and locales: a hang-up it inherited as
// ignored (nohup) stays ignored, a signal that ends it leaves no temporary file, a row
// larger than the memory it may take is a message naming the row, and in a Chinese locale
// the system's reason is the C library's Chinese.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The exit status of the child pid once it ends; -1 when a signal ended it.
int exitStatusOf(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program running `batch --section 60 - -o OUT`, its standard input a pipe this test
// writes, its standard error kept in a file.
class Batch {
 public:
  Batch(const fs::path& dir, bool ignoreHangUp, rlim_t memory = RLIM_INFINITY) : dir_(dir) {
    int in[2];
    EXPECT_EQ(::pipe(in), 0);
    const std::string out = (dir / "out.csv").string(), err = (dir / "err.txt").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::close(in[0]);
      ::close(in[1]);
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(errFd, STDERR_FILENO);
      for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
      if (ignoreHangUp) ::signal(SIGHUP, SIG_IGN);  // as nohup leaves it
      if (memory != RLIM_INFINITY) {
        const rlimit limit{memory, memory};
        ::setrlimit(RLIMIT_AS, &limit);
      }
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execl(APPARENT_DIP_PROGRAM, APPARENT_DIP_PROGRAM, "batch", "--section", "60", "-", "-o", out.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    in_ = in[1];
  }
  ~Batch() {
    if (in_ >= 0) ::close(in_);
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // False when the program stopped reading.
  bool write(const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  void closeInput() {
    ::close(in_);
    in_ = -1;
  }
  // Waits until the temporary output file is there: the program is past setting up.
  bool temporaryMade() {
    for (int i = 0; i < 1000; ++i) {
      if (!temporaries().empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::vector<std::string> temporaries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with(".out.csv.")) names.push_back(entry.path().filename());
    return names;
  }
  void signal(int s) { ::kill(pid_, s); }
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return status;
  }
  std::string read(const char* name) const { return fileText(dir_ / name); }

 private:
  fs::path dir_;
  pid_t pid_ = -1;
  int in_ = -1;
  bool waited_ = false;
};

class Process : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/batch_process_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // A program that stops reading must not end this test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ::signal(SIGPIPE, SIG_DFL);
  }
  fs::path dir_;
};

TEST_F(Process, finishes_the_run_after_a_hang_up_it_was_started_to_ignore) {
  Batch batch(dir_, true);
  ASSERT_TRUE(batch.write("dipdir,dip\n120,45\n"));
  ASSERT_TRUE(batch.temporaryMade());
  batch.signal(SIGHUP);
  ASSERT_TRUE(batch.write("120,45\n"));
  batch.closeInput();
  const int status = batch.wait();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << batch.read("err.txt");
  const std::string row = "120,45,26.565051177078,\"26°33'54\"\"\",\n";
  EXPECT_EQ(batch.read("out.csv"), "dipdir,dip,apparent dip,apparent dip (DMS),error\n" + row + row);
}

TEST_F(Process, leaves_no_temporary_file_when_a_signal_ends_the_run) {
  for (const int s : {SIGHUP, SIGINT, SIGTERM, SIGUSR1, SIGALRM, SIGXFSZ}) {
    SCOPED_TRACE(strsignal(s));
    Batch batch(dir_, false);
    ASSERT_TRUE(batch.write("dipdir,dip\n120,45\n"));
    ASSERT_TRUE(batch.temporaryMade());
    batch.signal(s);
    const int status = batch.wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), s);
    EXPECT_TRUE(batch.temporaries().empty());
    EXPECT_FALSE(fs::exists(dir_ / "out.csv"));
  }
}

TEST_F(Process, names_the_row_that_needs_more_memory_than_it_may_take) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#else
  Batch batch(dir_, false, 256u << 20);
  ASSERT_TRUE(batch.write("dipdir,dip,note\n120,45,short\n120,45,"));
  const std::string block(1 << 20, 'x');
  for (int i = 0; i < 512 && batch.write(block); ++i) {
  }
  batch.closeInput();
  const int status = batch.wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(batch.read("err.txt"),
            "apparent-dip: batch: line 3: not enough memory for the row (a row takes about three times "
            "its size); the output is left as it was\n");
  EXPECT_TRUE(batch.temporaries().empty());
  EXPECT_FALSE(fs::exists(dir_ / "out.csv"));
#endif
}

TEST_F(Process, gives_the_systems_reason_in_the_locales_language) {
  // A private zh_CN.UTF-8, so the test needs no locale set up on the machine.
  const std::string locales = (dir_ / "locales").string();
  fs::create_directory(locales);
  const std::string make = "localedef -i zh_CN -f UTF-8 '" + locales + "/zh_CN.UTF-8' 2>/dev/null";
  if (!fs::exists("/usr/share/locale/zh_CN/LC_MESSAGES/libc.mo") || std::system(make.c_str()) != 0)
    GTEST_SKIP() << "no Chinese messages of the C library, or no localedef";
  const std::string err = (dir_ / "err.txt").string(), missing = (dir_ / "missing.csv").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(errFd, STDERR_FILENO);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    ::setenv("LOCPATH", locales.c_str(), 1);
    // glibc keeps the LOCPATH it parsed for good, which LeakSanitizer would report at
    // exit; that is the C library's, not the program's.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    ::execl(APPARENT_DIP_PROGRAM, APPARENT_DIP_PROGRAM, "batch", "--section", "60", missing.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  EXPECT_EQ(exitStatusOf(pid), 2);
  EXPECT_EQ(fileText(err), "apparent-dip: batch：无法读取“" + missing + "”：没有那个文件或目录\n");
}

// calc, true-dip and help name standard output and the system's reason as batch does.
TEST_F(Process, says_why_standard_output_cannot_be_written) {
  const std::string err = (dir_ / "err.txt").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int outFd = ::open("/dev/full", O_WRONLY);
    ::dup2(outFd, STDOUT_FILENO);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(errFd, STDERR_FILENO);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execl(APPARENT_DIP_PROGRAM, APPARENT_DIP_PROGRAM, "calc", "120", "45", "60", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  EXPECT_EQ(exitStatusOf(pid), 2);
  EXPECT_EQ(fileText(err), "apparent-dip: cannot write standard output: No space left on device\n");
}

}  // namespace

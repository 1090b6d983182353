// The real program started where it cannot open its window: a display named but not
// usable must end it with one line on standard error and exit status 1, never an abort.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
  bool exited = false;   // ended by exit, not by a signal (an abort dumps core)
  int status = -1;       // its exit status
  std::string out, err;  // what it wrote
};

// Runs the program with the environment this test runs in, less every variable that
// names a display, plus the given ones. A run that outlives the guard is killed.
Outcome runProgram(const std::vector<std::string>& extra) {
  static const char* const kNamingDisplays[] = {"DISPLAY=", "WAYLAND_DISPLAY=",
                                                "QT_QPA_PLATFORM=", "XDG_SESSION_TYPE="};
  std::vector<std::string> variables;
  for (char** e = environ; *e; ++e) {
    bool names = false;
    for (const char* prefix : kNamingDisplays)
      names = names || std::strncmp(*e, prefix, std::strlen(prefix)) == 0;
    if (!names) variables.emplace_back(*e);
  }
  variables.insert(variables.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (auto& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) ADD_FAILURE() << "pipe: " << std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  char program[] = APPARENT_DIP_EXECUTABLE;
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(errPipe[1]);
  Outcome run;
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
    return run;
  }

  // Read both pipes until they close; a program that opened a window would never close them.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pollfd fds[] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[] = {&run.out, &run.err};
  int open = 2;
  while (open > 0 && std::chrono::steady_clock::now() < guard) {
    if (poll(fds, 2, 1000) <= 0) continue;
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[k]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[k].fd);
        fds[k].fd = -1;
        --open;
      }
    }
  }
  if (open > 0) {
    ADD_FAILURE() << "still running after 30 s: the window opened";
    kill(pid, SIGKILL);
    for (const pollfd& fd : fds) {
      if (fd.fd >= 0) close(fd.fd);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.exited = WIFEXITED(status);
  run.status = run.exited ? WEXITSTATUS(status) : -1;
  return run;
}

// A display number with no X server behind it here.
std::string displayWithNoServer() {
  for (int n = 4242;; ++n) {
    struct stat info;
    const std::string number = std::to_string(n);
    if (stat(("/tmp/.X11-unix/X" + number).c_str(), &info) != 0) return ":" + number;
  }
}

TEST(StartUp, ends_with_one_line_and_status_one_when_no_display_can_be_used) {
  const std::string display = displayWithNoServer();
  const struct {
    const char* name;
    std::vector<std::string> environment;
    std::string mentions;  // what the line must name
  } cases[] = {
      {"nothing set", {}, "no display"},
      {"DISPLAY naming no server", {"DISPLAY=" + display}, "DISPLAY=" + display},
      {"a stale WAYLAND_DISPLAY", {"WAYLAND_DISPLAY=wayland-stale"},
       "WAYLAND_DISPLAY=wayland-stale"},
      {"both stale", {"WAYLAND_DISPLAY=wayland-stale", "DISPLAY=" + display},
       "DISPLAY=" + display},
      {"a platform plugin that is not installed", {"QT_QPA_PLATFORM=nosuch"},
       "QT_QPA_PLATFORM=nosuch"},
      {"the X11 plugin with no DISPLAY", {"QT_QPA_PLATFORM=xcb"}, "QT_QPA_PLATFORM=xcb"},
      {"a line break in the variable", {"QT_QPA_PLATFORM=no\nsuch"}, "QT_QPA_PLATFORM=no?such"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = runProgram(c.environment);
    EXPECT_TRUE(run.exited) << "ended by a signal";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
    EXPECT_EQ(run.err.rfind("apparent-dip: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
  }
}

}  // namespace

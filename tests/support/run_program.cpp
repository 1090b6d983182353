/*
 * Starts a program with posix_spawn under a rebuilt environment, gathers its standard output and
 * error through two pipes, and waits for it to end, all bounded by one deadline taken from
 * call.guard. environmentFor filters the inherited variables and appends call.set, and pointersTo
 * turns the argument and environment strings into the null-terminated char* arrays posix_spawn
 * takes. The read loop polls both pipes until each reaches end of file or the deadline passes. The
 * wait loop then polls waitpid against the same deadline and kills the program with SIGKILL when
 * time runs out. Each failure adds a test failure and returns the run as far as it was filled.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

// The inherited environment: a null-terminated array of "NAME=value" strings, read by
// environmentFor.
extern char** environ;

namespace test_support {
namespace {

using Clock = std::chrono::steady_clock;

// Takes the part before the first '=', so "PATH=/bin" gives "PATH". An entry with no '=' is kept
// whole, since find returns npos and substr then keeps everything.
std::string_view variableName(std::string_view entry) {
  return entry.substr(0, entry.find('='));
}

// names holds every name to drop: the unset names plus the name of each set entry, so a set entry
// replaces an inherited one rather than doubling it. Names are matched exactly, with case.
std::vector<std::string> environmentFor(const ProgramCall& call) {
  std::vector<std::string> names(call.unset);
  for (const std::string& entry : call.set) names.emplace_back(variableName(entry));
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    if (std::find(names.begin(), names.end(), variableName(*e)) == names.end())
      environment.emplace_back(*e);
  }
  // The set entries go last, in the order given.
  environment.insert(environment.end(), call.set.begin(), call.set.end());
  return environment;
}

// The pointers borrow from texts, so texts must outlive them and must not be resized. The trailing
// nullptr ends the array.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Clamps at zero, so an expired deadline gives 0, which both loops take as time up; 1.4 s left
// gives 1400.
int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

}  // namespace

ProgramRun runProgram(const ProgramCall& call) {
  ProgramRun run;
  // argv[0] is the program path itself.
  std::vector<std::string> argTexts{call.program};
  argTexts.insert(argTexts.end(), call.args.begin(), call.args.end());
  std::vector<std::string> envTexts = environmentFor(call);
  // argTexts and envTexts must stay alive until posix_spawn returns, because argv and envp point
  // into them.
  std::vector<char*> argv = pointersTo(argTexts), envp = pointersTo(envTexts);

  // Close-on-exec, so the program holds only the ends dup2 gives it and its exit closes them.
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return run;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    close(outPipe[0]);
    close(outPipe[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, call.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write ends at once; while it held them, the read ends could never reach
  // end of file.
  close(outPipe[1]);
  close(errPipe[1]);
  // posix_spawn returns the error number instead of setting errno, so that number goes straight to
  // strerror.
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << call.program << ": " << std::strerror(spawned);
    close(outPipe[0]);
    close(errPipe[0]);
    return run;
  }

  // Read both pipes until they close; a program that opened a window would never close them.
  const Clock::time_point deadline = Clock::now() + call.guard;
  // Both read ends are polled together, so a program that fills one pipe while the other stays
  // idle cannot stall the reading.
  pollfd fds[] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[] = {&run.out, &run.err};
  // open counts the pipes not yet at end of file; a closed pipe gets fd -1, which poll ignores.
  int open = 2;
  while (open > 0) {
    const int wait = millisecondsUntil(deadline);
    if (wait == 0) break;
    const int ready = poll(fds, 2, wait);
    // EINTR just retries, and any other poll error abandons reading. A timeout (ready 0) loops
    // back, where the recomputed wait of 0 breaks.
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[k]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[k].fd);
        fds[k].fd = -1;
        --open;
      }
    }
  }
  // Closes any pipe still open after a timeout or a poll error.
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }

  // The guard holds for the exit too: closing both outputs is not yet ending.
  int status = 0;
  pid_t ended = 0;
  // Polls every 10 ms without blocking, so the rest of the guard also bounds the wait.
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && millisecondsUntil(deadline) > 0)
    poll(nullptr, 0, 10);
  // After the kill, a blocking waitpid reaps the program so no zombie is left.
  if (ended == 0) {
    run.killed = true;
    ADD_FAILURE() << call.program << " still running after " << call.guard.count()
                  << " s; killed";
    kill(pid, SIGKILL);
    ended = waitpid(pid, &status, 0);
  }
  // ended is -1 when waitpid fails; out and err keep what was read.
  if (ended != pid) {
    ADD_FAILURE() << "waitpid: " << std::strerror(errno);
    return run;
  }
  // exit(3) gives exited true, status 3 and signal 0; a death by SIGSEGV gives exited false,
  // status -1 and signal SIGSEGV's number.
  run.exited = WIFEXITED(status);
  run.status = run.exited ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run;
}

}  // namespace test_support

#include "sandbox/player/isolated.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "sandbox/player/desktop_seal.h"

// The leak sanitizer's check, where the program has one.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();  // NOLINT(bugprone-reserved-identifier): its own name.

namespace vendrel::sandbox {
namespace {

std::string ReadAll(int file) {
  std::string text;
  char buffer[4096];
  lseek(file, 0, SEEK_SET);
  for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

std::string Outcome(int status, int timeout_seconds) {
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status) == 0 ? "" : "exit code " + std::to_string(WEXITSTATUS(status));
  }
  const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (signal == SIGALRM) return "hung for " + std::to_string(timeout_seconds) + " s";
  return std::string("killed by ") + strsignal(signal);
}

}  // namespace

void IsolatedRuns::Start(const std::function<int()>& run, Done done) {
  if (Fork(std::move(done))) Exit(run());
}

bool IsolatedRuns::Fork(Done done) {
  while (static_cast<int>(running_.size()) >= jobs_) Reap();
  std::fflush(nullptr);
  FILE* output = tmpfile();
  if (!output) {
    done("cannot make a file for the output");
    return false;
  }
  const int file = dup(fileno(output));
  std::fclose(output);

  const int child = DesktopSeal::ForkPlaying();
  if (child == 0) {
    // The runs of this process are not the copy's to wait for.
    for (const auto& [pid, sibling] : std::exchange(running_, {})) close(sibling.output);
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    close(file);
    alarm(static_cast<unsigned>(timeout_seconds_));
    return true;
  }
  if (child < 0) {
    close(file);
    done("cannot start a process");
    return false;
  }
  running_.emplace(child, Running{file, std::move(done)});
  return false;
}

void IsolatedRuns::Exit(int code) {
  std::fflush(nullptr);
  // The leak check that would run at the exit runs here; nothing else that the exit does is the run's. Skipping the
  // rest matters: the sanitizer's undoing of every library's globals writes to memory that the copy shares with this
  // process until then, which costs more than the run itself.
  if (__lsan_do_leak_check) __lsan_do_leak_check();
  _exit(code);
}

bool IsolatedRuns::CanFork() {
  return true;
}

bool IsolatedRuns::CanForkNow() {
  // Where the system does not list a process's threads, the sandbox's own code starts none.
  std::error_code error;
  const std::filesystem::directory_iterator threads("/proc/self/task", error);
  return error || std::distance(threads, std::filesystem::directory_iterator()) == 1;
}

void IsolatedRuns::WaitAll() {
  while (!running_.empty()) Reap();
}

void IsolatedRuns::Reap() {
  int status = 0;
  const pid_t child = waitpid(-1, &status, 0);
  if (child < 0) {
    for (auto& [pid, lost] : std::exchange(running_, {})) lost.done("cannot wait for process " + std::to_string(pid));
    return;
  }
  const auto found = running_.find(child);
  if (found == running_.end()) return;
  const Running running = std::move(found->second);
  running_.erase(found);
  std::string failure = Outcome(status, timeout_seconds_);
  if (!failure.empty()) failure += '\n' + ReadAll(running.output);
  close(running.output);
  running.done(failure);
}

}  // namespace vendrel::sandbox

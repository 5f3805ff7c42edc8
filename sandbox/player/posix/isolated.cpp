#include "sandbox/player/isolated.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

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
  while (static_cast<int>(running_.size()) >= jobs_) Reap();
  std::fflush(stdout);
  std::fflush(stderr);
  FILE* output = tmpfile();
  if (!output) {
    done("cannot make a file for the output");
    return;
  }
  const int file = dup(fileno(output));
  std::fclose(output);

  const pid_t child = fork();
  if (child == 0) {
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    alarm(static_cast<unsigned>(timeout_seconds_));
    const int code = run();
    std::fflush(nullptr);
    // exit, not _exit: the leak check runs at the exit of the process.
    std::exit(code);
  }
  if (child < 0) {
    close(file);
    done("cannot start a process");
    return;
  }
  running_.emplace(child, Running{file, std::move(done)});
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

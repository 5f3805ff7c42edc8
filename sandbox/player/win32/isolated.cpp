#include "sandbox/player/isolated.h"

#include <cstdlib>
#include <string>

namespace vendrel::sandbox {

// Without a way to copy the process, each run is made here, in turn, and a crash ends them all.
void IsolatedRuns::Start(const std::function<int()>& run, Done done) {
  const int code = run();
  done(code == 0 ? "" : "exit code " + std::to_string(code));
}

bool IsolatedRuns::Fork(Done done) {
  done("this system cannot copy a process");
  return false;
}

void IsolatedRuns::Exit(int code) {
  std::exit(code);
}

bool IsolatedRuns::CanFork() {
  return false;
}

bool IsolatedRuns::CanForkNow() {
  return false;
}

void IsolatedRuns::WaitAll() {}

void IsolatedRuns::Reap() {}

}  // namespace vendrel::sandbox

#include "sandbox/player/isolated.h"

#include <string>

namespace vendrel::sandbox {

// Without a way to copy the process, each run is made here, in turn, and a crash ends them all.
void IsolatedRuns::Start(const std::function<int()>& run, Done done) {
  const int code = run();
  done(code == 0 ? "" : "exit code " + std::to_string(code));
}

void IsolatedRuns::WaitAll() {}

void IsolatedRuns::Reap() {}

}  // namespace vendrel::sandbox

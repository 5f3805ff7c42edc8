#pragma once

#include <functional>
#include <map>
#include <string>

namespace vendrel::sandbox {

/// Runs pieces of work each in a process of its own, a few at a time, so that one that crashes, hangs or leaks takes
/// only itself down. Where the system cannot copy a process, they run one after another in this one.
class IsolatedRuns {
 public:
  /// The outcome of a run: empty when it exited with 0, else what went wrong and what it wrote.
  using Done = std::function<void(const std::string& failure)>;

  IsolatedRuns(int jobs, int timeout_seconds) : jobs_(jobs < 1 ? 1 : jobs), timeout_seconds_(timeout_seconds) {}
  IsolatedRuns(const IsolatedRuns&) = delete;
  IsolatedRuns& operator=(const IsolatedRuns&) = delete;
  ~IsolatedRuns() { WaitAll(); }

  /// Starts `run`, whose result is the exit code, once fewer than `jobs` are running. `done` is called here, in this
  /// process, in some later call of Start or WaitAll. A run that takes longer than the timeout is stopped.
  void Start(const std::function<int()>& run, Done done);
  void WaitAll();

 private:
  struct Running {
    int output;  // A file that the run writes its standard output and error to.
    Done done;
  };
  /// Waits for one run to end, and reports it.
  void Reap();

  int jobs_;
  int timeout_seconds_;
  std::map<long, Running> running_;
};

}  // namespace vendrel::sandbox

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
  /// process, in some later call of Start, Fork or WaitAll. A run that takes longer than the timeout is stopped.
  void Start(const std::function<int()>& run, Done done);
  /// Copies this process once fewer than `jobs` are running, as Start does, but the copy goes on from here: true in
  /// the copy, which writes to the run's output from now on and ends with Exit; false in this process. Only where
  /// CanFork() is true.
  bool Fork(Done done);
  /// Ends a copy that Fork made, with its exit code. The leak check, where there is one, runs at this exit.
  [[noreturn]] static void Exit(int code);
  /// Whether this system can copy a process.
  static bool CanFork();
  /// Whether a copy made now would be whole: false while another thread of this process runs, which it would lack.
  static bool CanForkNow();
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

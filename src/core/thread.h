#pragma once

#include <functional>
#include <thread>

namespace vendrel {

/// Base of the objects that own a thread. The derived constructor calls `StartThread` as its last step and the derived
/// destructor calls `JoinThread` before the members that the thread uses go.
class CQMThread {
 public:
  CQMThread(const CQMThread&) = delete;
  CQMThread& operator=(const CQMThread&) = delete;
  virtual ~CQMThread() = default;

 protected:
  CQMThread() = default;

  /// The thread's body.
  virtual void Run() noexcept = 0;

  /// Starts the thread; false when the system has none to give. `body` calls the starting class's `Run` by its
  /// qualified name, because a virtual call would race with the constructors of further derived classes.
  [[nodiscard]] bool StartThread(std::function<void()> body);

  /// Waits, without limit, for the thread to end. Does nothing when none was started.
  void JoinThread();

 private:
  std::thread thread_;
};

}  // namespace vendrel

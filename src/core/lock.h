#pragma once

#include <mutex>

namespace vendrel {

/// A lock that the holding thread may take again. Each `Lock` needs its own `Unlock`, on the same thread.
class IQMLock {
 public:
  /// Waits without a time limit.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;

  /// No thread may hold the lock or wait for it.
  virtual ~IQMLock() = default;
};

/// A re-entrant lock between the threads of this process.
class CQMMutex final : public IQMLock {
 public:
  void Lock() override { mutex_.lock(); }
  void Unlock() override { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

/// No lock is shared with another process, so a critical section and a mutex are the same thing here.
using CQMCritSec = CQMMutex;

/// Holds a lock for a scope.
class [[nodiscard]] CQMLockGuard {
 public:
  explicit CQMLockGuard(IQMLock& lock) : lock_(lock) { lock_.Lock(); }
  ~CQMLockGuard() { lock_.Unlock(); }

  CQMLockGuard(const CQMLockGuard&) = delete;
  CQMLockGuard& operator=(const CQMLockGuard&) = delete;

 private:
  IQMLock& lock_;
};

}  // namespace vendrel

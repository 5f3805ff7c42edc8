#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "sandbox/common/transcript.h"

namespace vendrel::sandbox {

/// Every call of the module into the hub passes here, to be checked against the rules, counted and, on request, failed.
/// Operations go by their names in the contract, such as "SendPacket".
class CallGate {
 public:
  explicit CallGate(Transcript& transcript) : transcript_(transcript) {}

  /// How often the operation was called.
  int Count(std::string_view operation) const;
  /// The number of calls that could have been made to fail. Lock and Unlock are not among them.
  int FallibleCount() const { return fallible_count_; }
  void ResetCounts();

  /// Makes the nth fallible call from now fail, whatever its operation; 1 is the next.
  void FailCall(int nth) { calls_to_failure_ = nth; }
  /// Makes the nth call from now of one operation fail.
  void FailCall(const std::string& operation, int nth = 1) { operation_calls_to_failure_[operation] = nth; }
  /// Makes every call of an operation fail. For "GetTracker" and its like, that is a client without the service.
  void FailAlways(const std::string& operation) { always_failing_.insert(operation); }
  void StopFailing();

  /// Once the module is released, any call breaks a rule.
  void SetReleased(bool released) { released_ = released; }
  /// Asked at each call whether the module has left the host. From then on any call but a balancing one breaks a rule.
  void SetLeftProbe(std::function<bool()> has_left) { has_left_ = std::move(has_left); }
  /// Whether the operation only undoes or closes what the module did before, so that it may still come once the module
  /// has left: letting go of a lock, closing a session, ending a URL-pack query or a hub request, removing a lobby
  /// listener. Each of them is checked against what it balances where it is made.
  static bool IsBalancingCall(std::string_view operation);
  int lock_depth() const { return lock_depth_; }

  // For the hub's own objects.

  /// Checks and counts a call that cannot fail. False when it comes from the wrong thread and must touch nothing.
  bool Note(std::string_view operation);
  /// Checks and counts a call. False when it is to fail.
  bool Admit(std::string_view operation);
  /// Admit, for a call whose answer is only valid under the hub lock.
  bool AdmitLocked(std::string_view operation);
  /// Breaks a rule unless the hub lock is held.
  void RequireLock(std::string_view operation);
  void Lock();
  void Unlock();
  /// Breaks a rule when the lock is still held, and lets go of it.
  void CheckBalanced();

  Transcript& transcript() const { return transcript_; }

 private:
  Transcript& transcript_;
  // Hashed, as every call of the hub counts here.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> counts_;
  int fallible_count_ = 0;
  int calls_to_failure_ = 0;
  std::map<std::string, int, std::less<>> operation_calls_to_failure_;
  std::set<std::string, std::less<>> always_failing_;
  int lock_depth_ = 0;
  bool released_ = false;
  std::function<bool()> has_left_;
};

/// The entry of a map, or null.
template <typename Map, typename Key>
auto* FindEntry(Map& map, const Key& key) {
  const auto entry = map.find(key);
  return entry == map.end() ? nullptr : &entry->second;
}

}  // namespace vendrel::sandbox

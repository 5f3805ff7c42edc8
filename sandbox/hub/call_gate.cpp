/*
 * Checks, counts and optionally fails the calls that reach the hub. Note does the checks and the
 * counting, Admit adds the countdowns to a planned failure, and AdmitLocked adds the demand for
 * the lock. The lock is a depth, so it may be taken more than once.
 */
#include "sandbox/hub/call_gate.h"

#include <algorithm>

namespace vendrel::sandbox {
namespace {

/// Takes one off a running countdown. True when that ends it.
bool CountDown(int* calls) {
  // Set to 3, it returns false, false, then true, and rests at 0, which means off.
  return calls && *calls > 0 && --*calls == 0;
}

/// See IsBalancingCall. The names are those that the calls are counted under.
constexpr std::string_view kBalancingCalls[] = {"Unlock",         "lobby Unlock",   "CloseSession",
                                                "ReleaseUrlPack", "RemoveListener", "Release"};

}  // namespace

bool CallGate::IsBalancingCall(std::string_view operation) {
  return std::find(std::begin(kBalancingCalls), std::end(kBalancingCalls), operation) != std::end(kBalancingCalls);
}

int CallGate::Count(std::string_view operation) const {
  const int* count = FindEntry(counts_, operation);
  return count ? *count : 0;
}

void CallGate::ResetCounts() {
  counts_.clear();
  fallible_count_ = 0;
}

void CallGate::StopFailing() {
  calls_to_failure_ = 0;
  operation_calls_to_failure_.clear();
  always_failing_.clear();
}

bool CallGate::Note(std::string_view operation) {
  // Comes first, because a call from the wrong thread must not touch the counts below.
  if (!transcript_.CheckThread(operation)) return false;
  if (released_) transcript_.Fail("the hub's " + std::string(operation) + " was called after Release");
  if (has_left_ && has_left_() && !IsBalancingCall(operation)) {
    transcript_.Fail("hub call after leaving: " + std::string(operation));
  }
  // Looked up by view first, so a string is made only for an operation that has no count yet.
  int* count = FindEntry(counts_, operation);
  ++(count ? *count : counts_[std::string(operation)]);
  transcript_.NoteCall(Callee::Hub, operation);
  return true;
}

bool CallGate::Admit(std::string_view operation) {
  if (!Note(operation)) return false;
  ++fallible_count_;
  // Both countdowns run before the result is combined; inside the && the second would miss a call
  // whenever the first one ends.
  const bool nth_of_all = CountDown(&calls_to_failure_);
  const bool nth_of_operation = CountDown(FindEntry(operation_calls_to_failure_, operation));
  return !nth_of_all && !nth_of_operation && !always_failing_.contains(operation);
}

bool CallGate::AdmitLocked(std::string_view operation) {
  if (!Admit(operation)) return false;
  RequireLock(operation);
  return true;
}

void CallGate::RequireLock(std::string_view operation) {
  if (lock_depth_ == 0) transcript_.Fail("the hub's " + std::string(operation) + " was called without the hub lock");
}

void CallGate::Lock() {
  if (Note("Lock")) ++lock_depth_;
}

void CallGate::Unlock() {
  if (!Note("Unlock")) return;
  // The depth never drops below zero, so a surplus unlock does not cancel out a later lock.
  if (lock_depth_ == 0) {
    transcript_.Fail("the hub was unlocked without being locked");
  } else {
    --lock_depth_;
  }
}

void CallGate::CheckBalanced() {
  if (lock_depth_ != 0) transcript_.Fail("the hub is still locked");
  // Cleared so that a lock left behind is not carried over to the next module.
  lock_depth_ = 0;
}

}  // namespace vendrel::sandbox

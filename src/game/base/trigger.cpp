/*
 * Runs a tick as the OnTick hook and then one step of the run, whose last step calls Start(false)
 * before reporting true. The timed kind replaces the counter with a start time.
 */
#include "game/base/trigger.h"

#include <cstdint>

#include "core/numbers.h"
#include "host/engine_handle.h"

namespace vendrel {

bool CTrigger::Tick() {
  OnTick();
  return FireIfDue();
}

bool CTrigger::CountDown() {
  return counter_ <= 0 || --counter_ == 0;
}

bool CTrigger::FireIfDue() {
  if (!enabled_ || !IsRunning() || !CountDown()) return false;
  Start(false);
  return true;
}

void CTimedTrigger::Start(bool on) {
  started_.reset();
  if (on) started_ = Now();
}

void CTimedTrigger::SetRemaining(int milliseconds) {
  const std::int64_t elapsed = started_ ? ElapsedMs(Now(), *started_) : 0;
  // The period counts from the start: 3000 ms elapsed and 2000 remaining make 5000.
  SetPeriod(ClampToInt(elapsed + milliseconds));
}

bool CTimedTrigger::CountDown() {
  return started_ && IsDue(Now(), TimeAfter(*started_, GetPeriod()));
}

EngineTime CTimedTrigger::Now() const {
  return CEngine(clock_owner_).GetTime();
}

}  // namespace vendrel

#pragma once

#include <optional>

#include "core/engine_time.h"

namespace vendrel {

class IHostOwner;

/// Something that the game ticks once per timer event and that fires once, when its run is over. This kind counts the
/// ticks. Host thread only.
class CTrigger {
 public:
  explicit CTrigger(int period = 1) : period_(period) {}
  CTrigger(const CTrigger&) = delete;
  CTrigger& operator=(const CTrigger&) = delete;
  virtual ~CTrigger() = default;

  /// A disabled trigger still gets its OnTick, but its run stands still.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  void SetPeriod(int period) { period_ = period; }

  /// Ends the run and, with `on`, begins a new one of GetPeriod ticks. A period of 0 makes no run.
  virtual void Start(bool on) { counter_ = on ? GetPeriod() : 0; }
  virtual bool IsRunning() const { return counter_ != 0; }
  /// OnTick, then FireIfDue.
  virtual bool Tick();

 protected:
  /// The work of every tick, whether the trigger runs or not.
  virtual void OnTick() {}
  /// The length of a run that would begin now.
  virtual int GetPeriod() { return period_; }
  /// Takes one step of the run and tells whether that was the last.
  virtual bool CountDown();

  /// Steps an enabled, running trigger. True when that ended the run.
  bool FireIfDue();

 private:
  bool enabled_ = true;
  int counter_ = 0;
  int period_;
};

/// A trigger whose period is milliseconds of the engine's clock.
class CTimedTrigger : public CTrigger {
 public:
  /// The owner supplies the clock and must outlive the trigger.
  explicit CTimedTrigger(IHostOwner& owner) : CTrigger(0), clock_owner_(owner) {}

  void Start(bool on) override;
  bool IsRunning() const override { return started_.has_value(); }

  /// Sets the length of a run.
  void SetTime(int duration_ms) { SetPeriod(duration_ms); }
  /// Moves the end of the present run to that long from now.
  void SetRemaining(int milliseconds);

 protected:
  bool CountDown() override;

 private:
  EngineTime Now() const;

  IHostOwner& clock_owner_;
  std::optional<EngineTime> started_;
};

}  // namespace vendrel

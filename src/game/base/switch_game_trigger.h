#pragma once

#include <string>

#include "game/base/trigger.h"

namespace vendrel {

/// Runs until the host has downloaded a module, and meanwhile shows the progress in the skin's download window.
class CSwitchGameTrigger final : public CTrigger {
 public:
  /// Looks for the window; without it the trigger shows nothing but still fires. The owner must outlive the trigger.
  explicit CSwitchGameTrigger(IHostOwner& owner);

  /// Names the module that the next run waits for.
  void SetModule(const std::string& module);
  /// Also shows or hides the window at once.
  void Start(bool on) override;

 private:
  void OnTick() override { ShowProgress(); }
  int GetPeriod() override;
  bool CountDown() override { return GetBytesLeft() == 0; }

  /// Never negative. The module's whole size goes to `total` unless that is null.
  int GetBytesLeft(int* total = nullptr);
  void ShowProgress();

  IHostOwner& owner_;
  std::string module_;
  int total_bytes_ = 0;
  bool has_window_;
};

}  // namespace vendrel

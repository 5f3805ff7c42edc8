#pragma once

#include <memory>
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
  // Shared, so that a call to the host holds the name that it was given while a nested click names another module.
  std::shared_ptr<const std::string> module_ = std::make_shared<const std::string>();
  int total_bytes_ = 0;
  bool has_window_;
};

}  // namespace vendrel

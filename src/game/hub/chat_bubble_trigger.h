#pragma once

#include <string>

#include "game/base/trigger.h"

namespace vendrel {

/// Shows a chat text in the skin's window of one seat, and fades that out when the text has had its time.
class CChatBubbleTrigger final : public CTimedTrigger {
 public:
  /// The owner must outlive the bubble.
  CChatBubbleTrigger(IHostOwner& owner, int id);
  /// Hides the window, without allocating.
  ~CChatBubbleTrigger() override;

  /// Replaces the text and starts its time, which grows with its length.
  void Show(const std::string& text);
  bool Tick() override;

 private:
  IHostOwner& owner_;
  int id_;
  /// Made beforehand, since the destructor needs it.
  std::string window_name_;
};

}  // namespace vendrel

#pragma once

#include <string>

#include "game/base/trigger.h"

namespace vendrel {

/// Shows a chat text in the skin's window of one seat, and fades that out when the text has had its time.
class CChatBubbleTrigger final : public CTimedTrigger {
 public:
  /// The owner must outlive the bubble.
  CChatBubbleTrigger(IHostOwner& owner, int id) : CTimedTrigger(owner), owner_(owner), id_(id) {}
  /// Hides the window.
  ~CChatBubbleTrigger() override;

  /// Replaces the text and starts its time, which grows with its length.
  void Show(const std::string& text);
  bool Tick() override;

 private:
  std::string WindowName() const;

  IHostOwner& owner_;
  int id_;
};

}  // namespace vendrel

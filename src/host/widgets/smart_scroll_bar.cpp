#include "host/widgets/smart_scroll_bar.h"

namespace vendrel {

void* CSmartScrollBar::GetInterface(InterfaceId id) {
  return id == IScrollBarObject::kId ? static_cast<IScrollBarObject*>(&bar_) : CSmartGraphObject::GetInterface(id);
}

void CSmartScrollBar::Bar::Reserved3() {
  if (host_bar_) host_bar_->Reserved3();
}

int CSmartScrollBar::Bar::SetRange(int total) {
  const int result = host_bar_ ? host_bar_->SetRange(total) : -1;
  if (result == 0) UpdateVisibility();
  return result;
}

int CSmartScrollBar::Bar::SetPageSize(int page) {
  const int result = host_bar_ ? host_bar_->SetPageSize(page) : -1;
  if (result == 0) UpdateVisibility();
  return result;
}

void CSmartScrollBar::Bar::UpdateVisibility() {
  // Only the last animation knows where a slide is heading, and what a hide has left to undo. But the bar can also be
  // shown and hidden past it, so at rest the host's objects have the last word.
  if (CSlideAnimationBase fresh(&host_); !fresh.IsTimelinePlaying() && fresh.IsVisible() != animation_.IsVisible()) {
    animation_ = fresh;
  }
  animation_.ShowAnimated(GetPageSize() < GetRange());
}

}  // namespace vendrel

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
  // At rest the host's objects tell whether the bar is shown; while it slides, only the animation knows where to.
  if (!animation_ || !animation_->IsTimelinePlaying()) animation_.emplace(&host_);
  animation_->ShowAnimated(GetPageSize() < GetRange());
}

}  // namespace vendrel

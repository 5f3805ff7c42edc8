#include "host/widgets/smart_scroll_bar.h"

namespace vendrel {

void* CSmartScrollBar::GetInterface(InterfaceId id) {
  return id == InterfaceId::ScrollBar ? AsOwnInterface<CScrollBarHandle>(&bar_) : CSmartGraphObject::GetInterface(id);
}

int CSmartScrollBar::Bar::SetPosition(int position) {
  const auto bar = HostBar();
  return bar ? bar->SetPosition(position) : -1;
}

int CSmartScrollBar::Bar::SetStep(int step) {
  const auto bar = HostBar();
  return bar ? bar->SetStep(step) : -1;
}

int CSmartScrollBar::Bar::SetRange(int total) {
  const auto bar = HostBar();
  const int result = bar ? bar->SetRange(total) : -1;
  if (result == 0) UpdateVisibility();
  return result;
}

int CSmartScrollBar::Bar::SetPageSize(int page) {
  const auto bar = HostBar();
  const int result = bar ? bar->SetPageSize(page) : -1;
  if (result == 0) UpdateVisibility();
  return result;
}

void CSmartScrollBar::Bar::UpdateVisibility() {
  // Only the last animation knows where a slide is heading, and what a hide has left to undo. But the bar can also be
  // shown and hidden past it, so at rest the host's objects have the last word.
  if (CSlideAnimationBase fresh(widget_.owner(), widget_.host().get());
      !fresh.IsTimelinePlaying() && fresh.IsVisible() != animation_.IsVisible()) {
    animation_ = fresh;
  }
  animation_.ShowAnimated(GetPageSize() < GetRange());
}

}  // namespace vendrel

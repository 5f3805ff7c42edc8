/*
 * Shows and hides a trigger box by a fade, and falls back to the base class when no fade can be
 * started.
 */
#include "host/widgets/fade_box.h"

namespace vendrel {

CFadeBox::CFadeBox(const IGraphObject& host, IHostOwner& owner)
    : CTriggerBox(host, owner), duration_(config().FindChild("duration").GetInt()) {}

int CFadeBox::SetVisible(bool visible) {
  if (!CFadeObject(owner(), host().get()).Fade(duration_, visible, /*use_transparency=*/true)) {
    return CTriggerBox::SetVisible(visible);
  }
  // This path bypasses CTriggerBox::SetVisible, so the trigger lists are run from here.
  OnShowHide(visible);
  return 0;
}

}  // namespace vendrel

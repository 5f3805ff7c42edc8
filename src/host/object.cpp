/*
 * Resolves a name, a tree neighbour or a known object to a handle, and writes fades onto effect
 * timelines. Each constructor that takes an owner fills the base handle first and then runs
 * RedirectToWidget, which notes the host object and may swap the handle over to a widget. From
 * then on calls go to get(), while host_ is where searches by name start. Fade picks a handle that
 * has an effect, replaces the keys of its channels and starts the animation.
 */
#include "host/object.h"

#include <algorithm>

#include "host/object_tree.h"
#include "host/smart_object_registry.h"

namespace vendrel {
namespace {

constexpr float kMillisecondsPerSecond = 1000;

// A switch becomes a key value of 1 or 0. A channel that cannot be had is passed over, so the
// other one still gets its keys.
void AddKey(const CHostInterface<IEffectObject>& effect, EffectChannel id, float time, bool value, bool interpolate) {
  if (const auto channel = GetChannel(effect, id)) channel->AddKey(time, value ? 1.0f : 0.0f, interpolate);
}

}  // namespace

CObject::CObject(IHostOwner& owner, const TextArg& name) : CGraphObject(owner, name), owner_(&owner) {
  RedirectToWidget();
}

CObject::CObject(IHostOwner& owner, const TextArg& name, const IGraphObject* parent, bool all_modules)
    : CGraphObject(owner, nullptr), owner_(&owner) {
  // The search needs the engine of the base, so the base is built empty and receives the result
  // afterwards.
  Reset(FindFirstObject(GetEngine(), name, parent, all_modules));
  RedirectToWidget();
}

CObject::CObject(IHostOwner& owner, const IGraphObject* object) : CGraphObject(owner, object), owner_(&owner) {
  RedirectToWidget();
}

CObject CObject::Find(const TextArg& name) const {
  return host_ ? CObject(*owner_, name, host_) : CObject();
}

CObject CObject::Parent() const {
  return host_ ? CObject(*owner_, GetParent()) : CObject();
}

CObject CObject::Child(int index) const {
  return host_ ? CObject(*owner_, GetChild(index)) : CObject();
}

void CObject::RedirectToWidget() {
  // Must come before Reset, while get() is still the object that was passed in or found.
  host_ = ToHostObject(*owner_, get());
  const IQMVar& properties = GetProperties();
  if (!properties.HasChild(kComponentTypeKey)) return;
  const char* type = properties.FindChild(kComponentTypeKey).GetString();
  if (CSmartGraphObject* widget = owner_->GetRegistry().GetSmartObject(get(), type)) Reset(widget);
}

bool CFadeObject::Fade(int duration_ms, bool show, bool use_transparency) const {
  // When the effect is the parent's, the whole parent fades and its timeline is the one rewritten.
  const CObject animated = GetEffectObject() ? CObject(*this) : Parent();
  const auto effect = animated.GetEffectObject();
  if (!effect) return false;

  const bool gradual = duration_ms > 0;
  const auto end = static_cast<float>(std::max(duration_ms, 0));
  const EffectChannel fading = use_transparency ? EffectChannel::Transparency : EffectChannel::Opacity;
  // Transparency runs against opacity: showing ends at transparency 0 or at opacity 1.
  const bool end_value = use_transparency ? !show : show;

  effect->SetTimeline(0, end, kMillisecondsPerSecond);
  effect->OpenChannel(fading);
  effect->OpenChannel(EffectChannel::Visibility);
  // Hiding by opacity over 500 ms writes opacity 1 at 0 and 0 at 500, and visibility 1 at 0 and 0
  // at 500. Visibility is not interpolated, so the object stays shown until the fade is over.
  // Without a duration only the end keys are written, at time 0.
  if (gradual) {
    AddKey(effect, fading, 0, !end_value, /*interpolate=*/true);
    AddKey(effect, EffectChannel::Visibility, 0, true, /*interpolate=*/false);
  }
  AddKey(effect, fading, end, end_value, /*interpolate=*/true);
  AddKey(effect, EffectChannel::Visibility, end, show, /*interpolate=*/false);
  effect->SetTime(0);
  if (const auto animation = animated.GetAnimationObject()) animation->Play(gradual);
  return true;
}

}  // namespace vendrel

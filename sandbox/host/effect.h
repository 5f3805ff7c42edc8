#pragma once

#include <map>
#include <memory>
#include <vector>

#include "sandbox/host/facet.h"
#include "vendrel/effect_object.h"

namespace vendrel::sandbox {

/// A timeline and its player, driven by the host's clock. The channels move the object's first child, or the object
/// itself when it has none or the skin says "target": "self". That is the host's own doing and leaves no lines in the
/// transcript. Event::AnimationEnd is raised when the timeline runs out; without a timeline (the skin's "duration"
/// gives a first one, in milliseconds) the animation runs until it is stopped.
///
/// State: "playing", "phase", "timeline", and "keys": {CHANNEL: [[TIME, VALUE, INTERPOLATE]]}.
class Effect final : public FacetOf<IEffectObject>, public IAnimationObject {
 public:
  Effect(Object& object, const Var& entry);
  ~Effect() override;
  void* GetInterface(InterfaceId id) override;
  void Describe(Var& state) override;

  void Reset(int frame) override;
  void Play(bool run) override;
  bool IsPlaying() override;

  void SetTime(float time) override;
  float GetPhase() override;
  Timeline GetTimeline() override;
  void SetTimeline(float from, float to, float rate) override;
  void OpenChannel(EffectChannel channel) override;
  IEffectChannel* GetChannel(EffectChannel channel) override;
  void ResetChannel(EffectChannel channel) override;

 private:
  class Channel;

  void ScheduleFrame();
  void OnFrame();
  void Apply();

  const bool targets_self_;
  Timeline timeline_;
  double phase_ = 0;
  bool playing_ = false;
  std::map<EffectChannel, std::unique_ptr<Channel>> channels_;
};

}  // namespace vendrel::sandbox

#pragma once

#include "vendrel/graph_object.h"

namespace vendrel {

// An object is animated by writing keys into the channels of its IEffectObject and then playing its IAnimationObject.
// Host thread only; the interfaces are owned by their object, and no operation reports a failure.

/// Starts and stops an object's animation.
class IAnimationObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Animation;

  /// Goes to a frame; 0 rewinds.
  virtual void Reset(int frame) = 0;
  /// Runs or stops the animation.
  virtual void Play(bool run) = 0;
  virtual void Reserved2() {}
  virtual void Reserved3() {}
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  virtual void Reserved6() {}
  /// True from Play(true) until the timeline ends or is stopped.
  virtual bool IsPlaying() = 0;

 protected:
  ~IAnimationObject() = default;
};

/// The attribute that a channel drives. The host has further channels between these.
enum class EffectChannel : int {
  X = 0,
  Y = 1,
  Scroll = 2,
  ScaleX = 4,
  ScaleY = 5,
  Opacity = 7,
  Visibility = 8,
  Transparency = 11,
  Width = 12,
  Height = 13,
  ScalingX = 14,
  ScalingY = 15,
};

/// The stretch of time that an animation plays. `rate` is in time units per second; a negative one plays backward.
struct Timeline {
  float from = 0;
  float to = 0;
  float rate = 0;
  bool operator==(const Timeline&) const = default;
};

/// The keys of one attribute.
class IEffectChannel {
 public:
  /// Takes over the source's keys, moved by `offset` in time. A null source gives none.
  virtual void CopyFrom(IEffectChannel* source, float offset) = 0;
  virtual void Reserved1() {}
  virtual void Reserved2() {}
  virtual void Reserved3() {}
  /// Adds a key. Without `interpolate` the value jumps.
  virtual void AddKey(float time, float value, bool interpolate) = 0;

 protected:
  ~IEffectChannel() = default;
};

/// An object's timeline and its channels.
class IEffectObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Effect;

  /// Moves to a point of the timeline and applies the values there.
  virtual void SetTime(float time) = 0;
  /// The point of the timeline that has been reached.
  virtual float GetPhase() = 0;
  virtual Timeline GetTimeline() = 0;
  virtual void SetTimeline(float from, float to, float rate) = 0;
  /// Makes the channel, empty, in place of any that the object has.
  virtual void OpenChannel(EffectChannel channel) = 0;
  /// Null when the channel is not open. Valid until it is opened again or reset.
  virtual IEffectChannel* GetChannel(EffectChannel channel) = 0;
  /// Removes the channel.
  virtual void ResetChannel(EffectChannel channel) = 0;

 protected:
  ~IEffectObject() = default;
};

}  // namespace vendrel

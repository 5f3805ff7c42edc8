#pragma once

#include <map>

#include "host/graph_handle.h"
#include "vendrel/effect_object.h"

namespace vendrel {

/// The channels of the host's timeline that animation descriptions fill.
using AnimationChannel = EffectChannel;

/// The way that one attribute goes.
struct ChannelRange {
  double start = 0;
  double end = 0;
};

/// In the order in which the channels are written to the host.
using ChannelRangeMap = std::map<AnimationChannel, ChannelRange>;

/// What an animation description moves.
struct Motion {
  ChannelRangeMap channels;
  /// False when the content is still to be seen at the hidden end, because it fades only in part.
  bool visibility_keys = true;
};

/// One run of a description. The trees must not be the host's own, which a change of the content may replace.
struct MotionRequest {
  const CGraphObject& effect_object;  ///< Carries the timeline; its first child is the content that moves.
  const IQMVar& properties;           ///< Of the effect object: the values at rest.
  const IQMVar& description;          ///< The values at the hidden end.
  bool show;
  bool instant;  ///< Too fast to be seen: an "animation" sets its values on the content and needs no channels.
};

/// Works out the channels for the description's "type": "animation", "slide" or "slideout". Other types move nothing.
Motion PlanMotion(const MotionRequest& request);

/// Gives the object a copy of its properties in which one is replaced.
void SetObjectProperty(const CGraphObject& object, const char* name, const IQMVar& value);

}  // namespace vendrel

#pragma once

#include <optional>
#include <string>

#include "host/graph_handle.h"
#include "vendrel/effect_object.h"

namespace vendrel {

/// Plays the animation descriptions of a skin object: the trees "show", "hide", "hover", "mousedown" and "mouseup"
/// among its properties. It samples their easing into keys; the host plays the timeline, also after this is destroyed.
///
/// The timeline and the descriptions are those of the effect object: the object itself when it has a timeline, else its
/// parent. What moves is the effect object's first child. Host thread only.
class CSlideAnimationBase {
 public:
  /// `object` is a host object, not a widget's proxy, and may be null. Once the module has left the host, the animation
  /// reaches none of its objects.
  CSlideAnimationBase(IHostOwner& owner, const IGraphObject* object);
  virtual ~CSlideAnimationBase() = default;

  /// Whether the object is shown or on its way there. One that is still sliding out counts as hidden.
  virtual bool IsVisible();
  bool IsTimelinePlaying() const;

  /// Shows or hides the object with its "show" or "hide" description, or at once when there is none that can run, and
  /// keeps "default_visible" in step. Gives the animation's milliseconds, 0 when none runs, -1 without a timeline.
  int ShowAnimated(bool show);

  /// Runs a description forwards (`show`) or backwards; the empty name stands for "show" or "hide". Gives the
  /// milliseconds that it takes, after which the object gets Event::Timer unless a timeline was merely reversed.
  /// Gives 0 and changes nothing without a timeline, a known "easing" and a positive "speed".
  int ParseAnimationDescription(const std::string& name, bool show);

  /// To be called before the object is resized or moved: later animations take these as the values at rest.
  void RecordSize(int width, int height);
  void RecordPosition(int x, int y);

 protected:
  /// What plays the timeline; null when there is none.
  CAnimationHandle GetTimelinePlayer() const;

 private:
  /// ParseAnimationDescription, but a refused request gives nothing.
  std::optional<int> RunDescription(const std::string& name, bool show);
  bool AllowsHover(bool show, bool busy) const;
  /// Whether the timeline that is in place serves the request when it is played the other way.
  bool CanReverse(const std::string& key, bool show, bool busy) const;
  /// Forgets the last animation after the object was shown or hidden without one.
  void AbandonAnimation(bool show);

  /// The object, and the one whose timeline it plays; empty when it is missing.
  CGraphObject animated_;
  CGraphObject effect_;
  std::string current_animation_;  ///< The description last started.
  bool animation_shown_ = false;   ///< The direction in which it was started.
  bool size_changed_ = false;      ///< The keys in place were made for another size.
  Size last_size_;
};

}  // namespace vendrel

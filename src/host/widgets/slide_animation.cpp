/*
 * Turns a description from the skin into timeline keys and starts the host's player on them.
 * ShowAnimated and ParseAnimationDescription both go through RunDescription, which reads the
 * timing, then either plays the keys in place the other way or plans and writes new ones. The name
 * and direction of the last run are kept, and they decide what IsVisible answers, whether a hover
 * may run and whether a reversal will do. A refused request leaves that record alone; ShowAnimated
 * then clears it itself.
 */
#include "host/widgets/slide_animation.h"

#include "core/numbers.h"
#include "core/var.h"
#include "host/skin_values.h"
#include "host/widgets/animation_motion.h"
#include "host/widgets/easing.h"

namespace vendrel {
namespace {

using enum EffectChannel;

constexpr char kShow[] = "show";
constexpr char kHide[] = "hide";
constexpr char kHover[] = "hover";

/// A curve is sampled at the ends of this many steps; the host interpolates between them.
constexpr int kSampleSteps = 10;
/// Above this speed there is no motion to be seen.
constexpr double kInstantSpeed = 500;
/// How close to the hidden end of the timeline the visibility flips, in seconds.
constexpr double kVisibilityMargin = 0.00001;

/// When and how the motion of a description runs. Times are in seconds.
struct Timing {
  EasingFunction easing;
  double delay;
  double speed;

  // The speed is in runs per second: a delay of 0.5 and a speed of 4 give 0.5 + 0.25 = 0.75
  // seconds, or 750 milliseconds.
  double Total() const { return delay + 1 / speed; }
  int Milliseconds() const { return TruncateToInt(Total() * 1000); }
};

std::optional<Timing> ReadTiming(const IQMVar& description) {
  const EasingFunction easing = FindEasingFunction(description.FindChild("easing").GetString());
  const double speed = description.HasChild("speed") ? description.FindChild("speed").GetDouble() : 1;
  // Written as a negation so that NaN is refused along with zero and negative speeds, by which
  // Total could not divide sensibly.
  if (!easing || !(speed > 0)) return std::nullopt;
  return Timing{easing, description.FindChild("delay").GetDouble(), speed};
}

bool IsSwitchedOn(const IQMVar& tree, const char* key) {
  return tree.FindChild(key).GetInt() == 1;
}

CGraphObject FindEffectObject(const CGraphObject& object) {
  if (!object || object.GetEffectObject()) return object;
  CGraphObject parent = object.HostParent();
  return parent.GetEffectObject() ? parent : CGraphObject();
}

/// Adds keys to one channel of a timeline.
class KeyWriter {
 public:
  /// Opening a channel empties it, so one that has keys already is only continued.
  KeyWriter(const CEffectHandle& effect, AnimationChannel channel, bool continued = false) {
    if (!continued) effect->OpenChannel(channel);
    keys_ = GetChannel(effect, channel);
  }

  void Add(double time, double value, bool interpolate) {
    if (keys_) keys_->AddKey(static_cast<float>(time), static_cast<float>(value), interpolate);
  }

  // Writes eleven keys, both ends included. With a delay of 0.5 and a speed of 2, step 5 has t =
  // 0.5 and lands at 0.25 + 0.5 = 0.75 seconds. The easing gets the start, the change and a
  // duration of 1.
  void AddCurve(const Timing& timing, EasingFunction easing, ChannelRange range) {
    for (int step = 0; step <= kSampleSteps; ++step) {
      const double t = static_cast<double>(step) / kSampleSteps;
      Add(t / timing.speed + timing.delay, easing(t, range.start, range.end - range.start, 1), true);
    }
  }

 private:
  CEffectChannelHandle keys_;
};

void WriteMotion(const CEffectHandle& effect, const Timing& timing, const ChannelRangeMap& channels) {
  // Channels that the new description does not use must not keep the keys of the last one.
  for (const AnimationChannel channel :
       {X, Y, Width, Height, ScaleX, ScaleY, ScalingX, ScalingY, Transparency, Visibility}) {
    effect->ResetChannel(channel);
  }
  // The rate is set again as well, since a reversal may have left it negative.
  effect->SetTimeline(0, static_cast<float>(timing.Total()), 1);
  effect->SetTime(0);
  for (const auto& [channel, range] : channels) {
    KeyWriter keys(effect, channel);
    // Holds the start value through the delay, as the curve's first key comes only after it.
    if (timing.delay != 0) keys.Add(0, range.start, true);
    keys.AddCurve(timing, timing.easing, range);
  }
}

/// What only showing and hiding add to the motion: the flip of the visibility, and the fade.
void WriteAppearance(const CEffectHandle& effect, const Timing& timing, const MotionRequest& request,
                     const Motion& motion) {
  const bool show = request.show;
  if (motion.visibility_keys) {
    KeyWriter keys(effect, Visibility);
    // These keys are steps, not slopes. A show is hidden at time 0 alone and a hide at its last
    // moment alone, so a show played backwards also ends hidden.
    keys.Add(0, show ? 0 : 1, false);
    keys.Add(show ? kVisibilityMargin : timing.Total() - kVisibilityMargin, 1, false);
    keys.Add(timing.Total(), show ? 1 : 0, false);
  }
  if (const EasingFunction fade = FindEasingFunction(request.description.FindChild("fade").GetString())) {
    // When the motion has already written transparency keys, opening the channel again would lose
    // them. Transparency runs against opacity, so a show goes from 1 to 0.
    KeyWriter(effect, Transparency, motion.channels.contains(Transparency))
        .AddCurve(timing, fade, show ? ChannelRange{1, 0} : ChannelRange{0, 1});
  }
}

}  // namespace

// The effect object is found through animated_, which therefore has to stay declared before
// effect_.
CSlideAnimationBase::CSlideAnimationBase(IHostOwner& owner, const IGraphObject* object)
    : animated_(owner, object), effect_(FindEffectObject(animated_)) {}

bool CSlideAnimationBase::IsVisible() {
  if (current_animation_ == kShow) return true;
  if (!animated_.IsVisible() || current_animation_ == kHide) return false;
  if (!effect_) return true;
  // An animated hide leaves the object visible and hides by a key, so the content has to be asked
  // too.
  const CGraphObject content = effect_.HostChild(0);
  return effect_.IsVisible() && (!content || content.IsVisible());
}

bool CSlideAnimationBase::IsTimelinePlaying() const {
  const auto player = GetTimelinePlayer();
  return player && player->IsPlaying();
}

int CSlideAnimationBase::ShowAnimated(bool show) {
  if (!animated_) return -1;
  // Read before RunDescription, which changes the record that IsVisible goes by.
  const bool was_visible = IsVisible();
  if (!animated_.GetProperties().HasChild(kDefaultVisibleKey) ||
      animated_.GetProperties().FindChild(kDefaultVisibleKey).GetInt() != int{show}) {
    SetObjectProperty(animated_, kDefaultVisibleKey, CQMVar(show));
  }
  if (!effect_) {
    animated_.SetVisible(show);
    return -1;
  }

  const IQMVar& properties = animated_.GetProperties();
  // A request for the state that the object is already in runs again with "rewind", or when just
  // one of "show" and "hide" exists; otherwise it ends here with 0.
  const bool replays = IsSwitchedOn(properties, "rewind") || properties.HasChild(kShow) != properties.HasChild(kHide);
  if (show == was_visible && !replays) return 0;

  if (show) animated_.SetVisible(true);
  const std::optional<int> started = RunDescription("", show);
  if (!started) AbandonAnimation(show);
  // A run that did start can also give 0: at a speed of 2000 it lasts half a millisecond, which is
  // cut off. Such a hide is completed at once below.
  const int milliseconds = started.value_or(0);
  // An animated hide leaves the object visible: the last key of the timeline hides it.
  if (!show && milliseconds <= 0) animated_.SetVisible(false);
  return milliseconds;
}

int CSlideAnimationBase::ParseAnimationDescription(const std::string& name, bool show) {
  return RunDescription(name, show).value_or(0);
}

void CSlideAnimationBase::RecordSize(int width, int height) {
  if (!effect_) return;
  SetObjectProperty(effect_, "size", CQMVarPoint(width, height));
  const Size size{width, height};
  // A changed size makes CanReverse refuse, so that the next run plans its keys afresh.
  size_changed_ = size != last_size_;
  last_size_ = size;
}

void CSlideAnimationBase::RecordPosition(int x, int y) {
  if (effect_) SetObjectProperty(effect_, "pos", CQMVarPoint(x, y));
}

CAnimationHandle CSlideAnimationBase::GetTimelinePlayer() const {
  return effect_.GetAnimationObject();
}

std::optional<int> CSlideAnimationBase::RunDescription(const std::string& name, bool show) {
  const auto effect = effect_.GetEffectObject();
  const auto player = GetTimelinePlayer();
  if (!effect || !player) return std::nullopt;
  const bool busy = player->IsPlaying();
  const std::string key = !name.empty() ? name : show ? kShow : kHide;
  if (key == kHover && !AllowsHover(show, busy)) return std::nullopt;
  const std::optional<Timing> timing = ReadTiming(effect_.GetProperties().FindChild(key.c_str()));
  if (!timing) return std::nullopt;

  // Has to be asked before the two members below are overwritten, because it compares the request
  // with the last run.
  const bool reverse = CanReverse(key, show, busy);
  current_animation_ = key;
  animation_shown_ = show;
  if (reverse) {
    const Timeline timeline = effect->GetTimeline();
    effect->SetTimeline(timeline.from, timeline.to, -timeline.rate);
    // A timeline that is still playing turns round where it stands; one that has stopped must be
    // started again.
    if (!player->IsPlaying()) player->Play(true);
    return timing->Milliseconds();
  }

  const CQMVar properties = effect_.GetProperties();
  const MotionRequest request{effect_, properties, properties.FindChild(key.c_str()), show,
                              timing->speed > kInstantSpeed};
  const Motion motion = PlanMotion(request);
  WriteMotion(effect, *timing, motion.channels);
  if (name.empty()) {
    WriteAppearance(effect, *timing, request, motion);
  } else {
    // WriteAppearance is skipped for a named description, so content that an earlier hide left
    // hidden is switched on here.
    effect_.HostChild(0).SetVisible(true);
  }
  player->Play(true);
  // This timer is how CSlideBox learns that the run is over.
  animated_.SetTimer(timing->Milliseconds());
  return timing->Milliseconds();
}

bool CSlideAnimationBase::AllowsHover(bool show, bool busy) const {
  // After a hover, entering is allowed again, but leaving only if the last run went forwards, so a
  // second leave does nothing. After any other description only entering counts, and only once the
  // timeline is at rest; a leave would have no hover to undo.
  if (current_animation_ == kHover) return show || animation_shown_;
  return show && !busy;
}

bool CSlideAnimationBase::CanReverse(const std::string& key, bool show, bool busy) const {
  const IQMVar& properties = effect_.GetProperties();
  if (show == animation_shown_ || size_changed_ || IsSwitchedOn(properties, "rewind")) return false;
  // The keys in place are the description's own, as when a hover is left, so they serve even after
  // the run has ended.
  if (key == current_animation_) return true;
  const bool opposite = (key == kShow && current_animation_ == kHide) || (key == kHide && current_animation_ == kShow);
  // Here the keys belong to the opposite description. A hide may play a show backwards only while
  // that show is running and only if "hide" itself has "allow-reverse" at 1; later it runs its own
  // motion.
  return busy && opposite && IsSwitchedOn(properties.FindChild(key.c_str()), "allow-reverse");
}

void CSlideAnimationBase::AbandonAnimation(bool show) {
  const bool contradicts = current_animation_ == (show ? kHide : kShow);
  // With no name recorded, IsVisible goes by what the host shows.
  current_animation_.clear();
  if (!contradicts) return;
  // The opposite animation must not have the last word, nor leave the content where a hide has put it.
  if (IsTimelinePlaying()) GetTimelinePlayer()->Play(false);
  // Only a show needs the rewind, since ShowAnimated hides the object outright after a refused
  // hide.
  if (const auto effect = effect_.GetEffectObject(); effect && show) effect->SetTime(0);
}

}  // namespace vendrel

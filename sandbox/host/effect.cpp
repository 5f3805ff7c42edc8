/*
 * Plays keyframes on the host's clock. Play and SetTimeline lead to ScheduleFrame, whose alarm
 * calls OnFrame a millisecond later; that moves phase_, has Apply write the channels' values into
 * the target's attributes, and schedules the next frame. Reset and SetTime move phase_ and apply
 * it at once, without starting or stopping play. A channel must be opened before GetChannel can
 * return it and keys can be added.
 */
#include "sandbox/host/effect.h"

#include <algorithm>
#include <cmath>

#include "sandbox/host/host.h"

namespace vendrel::sandbox {
namespace {

constexpr float kMillisecondsPerSecond = 1000;

int ToPixels(float value) {
  constexpr float kLimit = 1e9f;
  // The clamp keeps the rounded value within an int, and NaN becomes 0. Halves round away from
  // zero: 1.5 gives 2 and -1.5 gives -2.
  return std::isnan(value) ? 0 : static_cast<int>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

struct Drive {
  EffectChannel channel;
  void (*apply)(Object::Attributes& target, float value);
};

// Apply goes through these in order, so where two drive the same attribute the later one wins:
// with keys in both, Transparency overrides Opacity. An opacity of 0.25 is stored as a
// transparency of 0.75.
constexpr Drive kDrives[] = {
    {EffectChannel::X, [](auto& target, float value) { target.position.x = ToPixels(value); }},
    {EffectChannel::Y, [](auto& target, float value) { target.position.y = ToPixels(value); }},
    {EffectChannel::Width, [](auto& target, float value) { target.size.width = ToPixels(value); }},
    {EffectChannel::Height, [](auto& target, float value) { target.size.height = ToPixels(value); }},
    {EffectChannel::ScaleX, [](auto& target, float value) { target.scale.x = value; }},
    {EffectChannel::ScaleY, [](auto& target, float value) { target.scale.y = value; }},
    {EffectChannel::ScalingX, [](auto& target, float value) { target.scaling.x = value; }},
    {EffectChannel::ScalingY, [](auto& target, float value) { target.scaling.y = value; }},
    {EffectChannel::Opacity, [](auto& target, float value) { target.transparency = 1 - value; }},
    {EffectChannel::Transparency, [](auto& target, float value) { target.transparency = value; }},
    {EffectChannel::Visibility, [](auto& target, float value) { target.visible = value != 0; }},
};

}  // namespace

class Effect::Channel final : public IEffectChannel {
 public:
  Channel(Effect& effect, EffectChannel id) : effect_(effect), id_(id) {}

  void CopyFrom(IEffectChannel* source, float offset) override {
    effect_.Record("CopyKeys", id_, offset);
    const auto* own = dynamic_cast<const Channel*>(source);
    // A null source, or one that is not this class, leaves the channel without keys. The common
    // offset keeps the copied keys in time order.
    keys_ = own ? own->keys_ : std::vector<Key>();
    for (Key& key : keys_) key.time += offset;
  }

  void AddKey(float time, float value, bool interpolate) override {
    effect_.Record("AddKey", id_, time, value, interpolate);
    // Inserting before the first later key keeps keys_ sorted, which ValueAt relies on. A key at a
    // time already taken goes after the older one and supplies the value from that time on.
    keys_.insert(FirstAfter(time), {time, value, interpolate});
  }

  bool empty() const { return keys_.empty(); }

  // Needs at least one key, which Apply checks first. Before the first key its value holds, and
  // after the last key that one's. In between, the next key's flag decides: from value 0 at time 0
  // to 50 at 100, time 25 gives 12.5 with interpolation and 0 without. The divisor cannot be zero,
  // as next is strictly later than last.
  float ValueAt(float time) const {
    const auto next = FirstAfter(time);
    if (next == keys_.begin()) return next->value;
    const Key& last = next[-1];
    if (next == keys_.end() || !next->interpolate) return last.value;
    return std::lerp(last.value, next->value, (time - last.time) / (next->time - last.time));
  }

  Var Keys() const {
    Var list = Var::Map();
    for (const Key& key : keys_) list.Append(Var().Append(key.time).Append(key.value).Append(key.interpolate));
    return list;
  }

 private:
  struct Key {
    float time;
    float value;
    bool interpolate;
  };

  std::vector<Key>::const_iterator FirstAfter(float time) const {
    return std::find_if(keys_.begin(), keys_.end(), [&](const Key& key) { return key.time > time; });
  }

  Effect& effect_;
  EffectChannel id_;
  std::vector<Key> keys_;
};

Effect::Effect(Object& object, const Var& entry)
    : FacetOf(object), targets_self_(entry.FindChild("target").GetString() == std::string_view("self")) {
  if (entry.HasChild("duration")) {
    timeline_ = {0, static_cast<float>(entry.FindChild("duration").GetDouble()), kMillisecondsPerSecond};
  }
  // Comes after "duration", which sets a rate of one unit per millisecond. A duration of 300 with
  // a rate of 500 therefore takes 600 milliseconds.
  if (entry.HasChild("rate")) timeline_.rate = static_cast<float>(entry.FindChild("rate").GetDouble());
}

// Defined here because destroying channels_ needs the complete Channel, which the header only
// declares.
Effect::~Effect() = default;

void* Effect::GetInterface(InterfaceId id) {
  // The cast matters: the result is a void pointer, and the IAnimationObject base has its own
  // address within the object.
  return id == IAnimationObject::kId ? static_cast<IAnimationObject*>(this) : FacetOf::GetInterface(id);
}

void Effect::Describe(Var& state) {
  Var keys = Var::Map();
  for (const auto& [id, channel] : channels_) keys.Set(Show(id), channel->Keys());
  state.Set("playing", playing_).Set("phase", phase_).Set("keys", std::move(keys));
  state.Set("timeline", Var().Append(timeline_.from).Append(timeline_.to).Append(timeline_.rate));
}

void Effect::Reset(int frame) {
  Record("Reset", frame);
  phase_ = frame;
  Apply();
}

// Continues from the present phase. After a run to the end, Reset or SetTime must come first, or
// the next frame ends the animation again.
void Effect::Play(bool run) {
  Record("Play", run);
  playing_ = run;
  ScheduleFrame();
}

bool Effect::IsPlaying() {
  Enter("IsPlaying");
  return playing_;
}

void Effect::SetTime(float time) {
  Record("SetTime", time);
  phase_ = time;
  Apply();
}

float Effect::GetPhase() {
  Enter("GetPhase");
  return static_cast<float>(phase_);
}

Timeline Effect::GetTimeline() {
  Enter("GetTimeline");
  return timeline_;
}

void Effect::SetTimeline(float from, float to, float rate) {
  Record("SetTimeline", from, to, rate);
  timeline_ = {from, to, rate};
  ScheduleFrame();
}

void Effect::OpenChannel(EffectChannel channel) {
  Record("OpenChannel", channel);
  // Replaces any channel of this id with an empty one and destroys the old, so pointers that
  // GetChannel gave for it become invalid.
  channels_[channel] = std::make_unique<Channel>(*this, channel);
}

IEffectChannel* Effect::GetChannel(EffectChannel channel) {
  Enter("GetChannel");
  const auto found = channels_.find(channel);
  return found == channels_.end() ? nullptr : found->second.get();
}

void Effect::ResetChannel(EffectChannel channel) {
  Record("ResetChannel", channel);
  channels_.erase(channel);
}

// A frame for each millisecond keeps the attributes right whenever anybody looks.
void Effect::ScheduleFrame() {
  // At rate 0 no frame comes, so playing_ stays true until Play(false). This also keeps OnFrame
  // from dividing by a zero step.
  if (playing_ && timeline_.rate != 0) {
    host().clock().SetAlarm(this, 1, Clock::Rank::Animation, [this] { OnFrame(); });
  } else {
    host().clock().CancelAlarm(this);
  }
}

void Effect::OnFrame() {
  const double step = static_cast<double>(timeline_.rate) / kMillisecondsPerSecond;
  const double end = step > 0 ? timeline_.to : timeline_.from;
  phase_ += step;
  // Less than a frame counts as arrived, so that the end is never later than a timer of the same whole milliseconds.
  constexpr double kAlmostOneFrame = 0.99;
  // Dividing by the signed step counts the frames left in either direction. With step 0.7 and end
  // 3, the fourth frame reaches 2.8; 0.29 of a frame is left, so play stops and the phase becomes
  // 3.
  playing_ = (end - phase_) / step >= kAlmostOneFrame;
  if (!playing_) phase_ = end;
  Apply();
  ScheduleFrame();
  // Comes after Apply, so that handlers find the final attribute values.
  if (!playing_) object().Raise(Event::AnimationEnd);
}

void Effect::Apply() {
  Object& target = targets_self_ || object().children().empty() ? object() : *object().children().front();
  for (const Drive& drive : kDrives) {
    const auto found = channels_.find(drive.channel);
    // A channel that is missing or has no keys leaves its attribute as it was.
    if (found == channels_.end() || found->second->empty()) continue;
    drive.apply(target.attributes(), found->second->ValueAt(static_cast<float>(phase_)));
  }
}

}  // namespace vendrel::sandbox

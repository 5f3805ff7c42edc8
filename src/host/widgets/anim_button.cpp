#include "host/widgets/anim_button.h"

#include <cstdint>
#include <cstdlib>

#include "host/smart_object_registry.h"

namespace vendrel {
namespace {

constexpr char kAnimationState[] = "button_state_anim";
constexpr std::size_t kMaxAnimationsPerGroup = 4;

}  // namespace

CAnimButton::CAnimButton(const IGraphObject& host, IHostOwner& owner)
    : CSmartButton(host, owner), group_(config().FindChild("group").GetInt()) {
  if (group_ > 0) owner.GetRegistry().AnimButtonGroups()[group_].push_back(this);
}

CAnimButton::~CAnimButton() {
  if (group_ <= 0) return;
  // A lookup that allocates nothing, as befits a destructor.
  CSmartObjectRegistry& registry = owner().GetRegistry();
  if (const auto group = registry.AnimButtonGroups().find(group_); group != registry.AnimButtonGroups().end()) {
    std::erase(group->second, this);
  }
  if (const auto queue = registry.AnimButtonQueues().find(group_); queue != registry.AnimButtonQueues().end()) {
    std::erase(queue->second, this);
  }
}

int CAnimButton::SetPosition(int x, int y) {
  const Point from = host()->GetPosition();
  const Size size = host()->GetSize();
  if (std::abs(std::int64_t{x} - from.x) > size.width || std::abs(std::int64_t{y} - from.y) > size.height) {
    PlayStateAnimation(Direction::Forward, /*play=*/false);
  }
  return CSmartButton::SetPosition(x, y);
}

int CAnimButton::OnMouseOver(const IGraphObject* source, const IQMVar& param) {
  return host()->IsEnabled() ? CSmartButton::OnMouseOver(source, param) : kNotHandled;
}

int CAnimButton::OnMouseOut(const IGraphObject* source, const IQMVar& param) {
  return host()->IsEnabled() ? CSmartButton::OnMouseOut(source, param) : kNotHandled;
}

int CAnimButton::OnButtonClick(const IGraphObject* source, const IQMVar& param) {
  if (!host()->IsEnabled() || !host_button()) return kNotHandled;
  if (group_ > 0 && IsChecked()) {
    // A copy, because unchecking a button may make further widgets.
    const std::vector<CAnimButton*> group = owner().GetRegistry().AnimButtonGroups()[group_];
    for (CAnimButton* button : group) {
      if (button != this) button->SetChecked(false);
    }
  }
  return CSmartButton::OnButtonClick(source, param);
}

void CAnimButton::ShowHoverState(bool hovered) {
  PlayStateAnimation(hovered ? Direction::Forward : Direction::Backward, /*play=*/true);
}

void CAnimButton::PlayStateAnimation(Direction direction, bool play) {
  const CObject object = FindStateObject(kAnimationState);
  const auto effect = object.GetEffectObject();
  const auto animation = object.GetAnimationObject();
  if (!effect || !animation) return;

  QueueAnimation();
  const bool forward = direction == Direction::Forward;
  const auto [from, to, rate] = effect->GetTimeline();
  if (forward ? rate < 0 : rate > 0) effect->SetTimeline(from, to, -rate);
  if (object.GetProperty("continuous").GetInt() == 0) effect->SetTime(forward ? from : to);
  animation->Play(play);
}

void CAnimButton::QueueAnimation() {
  if (group_ <= 0) return;
  std::deque<CAnimButton*>& queue = owner().GetRegistry().AnimButtonQueues()[group_];
  while (queue.size() >= kMaxAnimationsPerGroup) {
    CAnimButton* oldest = queue.front();
    queue.pop_front();
    oldest->FinishStateAnimation();
  }
  queue.push_back(this);
}

void CAnimButton::FinishStateAnimation() {
  const CObject object = FindStateObject(kAnimationState);
  const auto effect = object.GetEffectObject();
  const auto animation = object.GetAnimationObject();
  if (!effect || !animation || !animation->IsPlaying()) return;

  animation->Play(false);
  const Timeline timeline = effect->GetTimeline();
  effect->SetTime(timeline.rate >= 0 ? timeline.to : timeline.from);
}

}  // namespace vendrel

#include "host/widgets/menus/menu_item.h"

#include <utility>

#include "host/object.h"
#include "host/widgets/menus/menu.h"
#include "host/widgets/menus/menu_manager.h"

namespace vendrel {
namespace {

/// A place hands on its channels from X up to this one.
constexpr int kLastCopiedChannel = static_cast<int>(EffectChannel::Visibility);

void SetButtonsChecked(const CObject& object, bool checked) {
  object.SetChecked(checked);
  for (int i = 0; i < object.GetChildCount(); ++i) SetButtonsChecked(object.Child(i), checked);
}

}  // namespace

CMenuItem::CMenuItem(CMenu& menu, const IGraphObject& host)
    : menu_(menu), object_(menu.owner(), &host), name_(object_.GetName()) {}

bool CMenuElement::OnEvent(Event event) {
  if (preview_.index == MenuPreview::kNone) return false;
  if (event == Event::PointerEnter) ShowPreview(true);
  if (event == Event::PointerLeave && preview_.autohide) ShowPreview(false);
  return false;
}

void CMenuElement::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled) menu().Refresh();
}

void CMenuElement::SetSelected(bool selected) {
  selected_ = selected;
  SetButtonsChecked(CObject(menu().owner(), object().get()), selected);
}

bool CMenuElement::MoveTo(const IGraphObject* place) {
  if (!place) return false;
  const Point position = CHostObject(menu().owner(), place)->GetPosition();
  object().SetPosition(position.x, position.y);
  return true;
}

bool CMenuElement::CopyAnimation(const CEffectHandle& source) {
  const auto effect = object().GetEffectObject();
  if (!effect) return false;
  if (!source) {
    for (int i = 0; i <= kLastCopiedChannel; ++i) effect->ResetChannel(EffectChannel{i});
    return false;
  }

  const Timeline timeline = source->GetTimeline();
  effect->SetTimeline(timeline.from, timeline.to, timeline.rate);
  for (int i = 0; i <= kLastCopiedChannel; ++i) {
    const EffectChannel id{i};
    effect->OpenChannel(id);
    if (const auto channel = GetChannel(effect, id)) CopyChannel(channel, GetChannel(source, id), 0);
  }
  effect->SetTime(0);
  return true;
}

void CMenuElement::SetVisible(bool visible) {
  object().SetVisible(visible);
}

void CMenuElement::PlayAnimation(bool run) {
  if (const auto animation = object().GetAnimationObject()) animation->Play(run);
}

bool CMenuElement::IsAnimationPlaying() const {
  const auto animation = object().GetAnimationObject();
  return animation && animation->IsPlaying();
}

void CMenuElement::SetPreview(MenuPreview preview) {
  preview_ = std::move(preview);
}

void CMenuElement::ShowPreview(bool on) {
  menu().manager().OnPreview(preview_.name, on ? preview_.index : MenuPreview::kNone, menu());
}

}  // namespace vendrel

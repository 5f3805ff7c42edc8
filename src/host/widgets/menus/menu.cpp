#include "host/widgets/menus/menu.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/numbers.h"
#include "host/object_tree.h"
#include "host/widgets/menus/menu_entries.h"
#include "host/widgets/menus/menu_manager.h"
#include "os/clock.h"

namespace vendrel {
namespace {

constexpr std::uint32_t kPollIntervalMs = 10;
// A timeline may loop, and a host may animate on the very thread that waits here. Such a host's clock could stand still
// too, so the bound counts polls.
constexpr int kMaxPolls = 200;

/// The remainder that is never negative.
std::int64_t Wrap(std::int64_t value, std::int64_t count) {
  return (value % count + count) % count;
}

void WaitForAnimations(const std::vector<CMenuElement*>& slots) {
  const auto is_playing = [](const CMenuElement* element) { return element && element->IsAnimationPlaying(); };
  for (int polls = 0; polls < kMaxPolls && std::any_of(slots.begin(), slots.end(), is_playing); ++polls) {
    os::Sleep(kPollIntervalMs);
  }
}

}  // namespace

CMenu::CMenu(CMenuManager& manager, const IGraphObject& host)
    : manager_(manager),
      object_(manager.owner(), &host),
      name_(object_.GetName()),
      settings_(ReadMenuSettings(manager.owner(), object_)),
      shown_(object_.IsVisible()) {}

IHostOwner& CMenu::owner() const {
  return manager_.owner();
}

CMenuElement* CMenu::GetElementAt(int index) const {
  return index >= 0 && index < GetElementCount() ? elements_[static_cast<std::size_t>(index)] : nullptr;
}

CMenuElement* CMenu::FindElement(std::string_view name) const {
  for (CMenuElement* element : elements_) {
    if (element->GetName() == name) return element;
  }
  return nullptr;
}

void CMenu::SetShown(bool show) {
  if (show == shown_) return;
  shown_ = show;
  if (show) {
    Object().SetVisible(true);
    Update(settings_.show_animation, /*wait=*/false);
    return;
  }
  DeselectAll();
  if (!settings_.hide_animation.empty()) Update(settings_.hide_animation, /*wait=*/false);
  Object().SetVisible(false);
}

void CMenu::DeselectAll() {
  for (CMenuElement* element : EnabledElements()) {
    element->ShowPreview(false);
    element->SetSelected(false);
  }
}

void CMenu::MoveTo(int x, int y) {
  const Point origin = GetPositionRelativeTo(owner(), nullptr, Object().GetParent());
  Object().SetPosition(ClampToInt(std::int64_t{x} - origin.x), ClampToInt(std::int64_t{y} - origin.y));
}

bool CMenu::CanScroll(int step) const {
  const std::int64_t count = std::ssize(EnabledElements());
  if (count == 0) return false;
  if (settings_.always_scrollable || step == 0) return true;
  const std::int64_t position = scroll_position_;
  return step < 0 ? position + step >= 0 : position + std::ssize(settings_.templates) < count;
}

bool CMenu::Scroll(int step) {
  if (!CanScroll(step)) return false;
  const std::int64_t count = std::ssize(EnabledElements());
  const std::int64_t places = std::ssize(settings_.templates);
  if (settings_.page_mode && places > 0) {
    const std::int64_t page = scroll_position_ / places + std::clamp(step, -1, 1);
    scroll_position_ = ClampToInt(Wrap(page, (count + places - 1) / places) * places);
  } else {
    scroll_position_ = ClampToInt(Wrap(std::int64_t{scroll_position_} + step, count));
  }
  return true;
}

void CMenu::Update(const std::string& animation, bool wait) {
  for (CMenuControl* control : controls_) control->UpdateVisibility();
  for (CMenuElement* element : elements_) element->SetVisible(element->IsEnabled() && settings_.templates.empty());

  const std::vector<CMenuElement*> slots = SlotElements();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]) PutInPlace(*slots[i], settings_.templates[i], animation);
  }
  if (wait) WaitForAnimations(slots);
}

void CMenu::PutInPlace(CMenuElement& element, const std::string& place, const std::string& animation) {
  const CEngine engine(owner());
  element.MoveTo(FindFirstObject(engine, place, Object().get()));
  element.SetVisible(true);
  if (dynamic_cast<CSubMenuElement*>(&element)) element.SetSelected(false);

  const auto timeline =
      HostInterface<CEffectHandle>(owner(), FindFirstObject(engine, place + animation, Object().get()));
  element.CopyAnimation(timeline);
  element.PlayAnimation(static_cast<bool>(timeline));
}

std::vector<CMenuElement*> CMenu::EnabledElements() const {
  std::vector<CMenuElement*> enabled = elements_;
  std::erase_if(enabled, [](const CMenuElement* element) { return !element->IsEnabled(); });
  return enabled;
}

std::vector<CMenuElement*> CMenu::SlotElements() const {
  const std::vector<CMenuElement*> enabled = EnabledElements();
  const std::int64_t count = std::ssize(enabled);
  std::vector<CMenuElement*> slots(settings_.templates.size());
  std::int64_t number = scroll_position_;
  for (CMenuElement*& slot : slots) {
    const bool filled = settings_.scroll_wrap ? count > 0 : number >= 0 && number < count;
    if (filled) slot = enabled[static_cast<std::size_t>(Wrap(number, count))];
    ++number;
  }
  return slots;
}

}  // namespace vendrel

#include <algorithm>
#include <cstdint>

#include "host/object_tree.h"
#include "host/skin_values.h"
#include "host/smart_object_registry.h"
#include "host/widgets/lists/scrolling_list_draw.h"

namespace vendrel {
namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

/// Arrow keys that follow the last accepted one within this time are dropped.
constexpr std::uint32_t kArrowKeyPauseMs = 50;
constexpr int kScrollStepIntervalMs = 40;

bool IsArrowKey(int key) {
  return key == kKeyLeft || key == kKeyUp || key == kKeyRight || key == kKeyDown;
}

int KeyOf(const IQMVar& param) {
  return param.FindChild("highkey").GetInt();
}

int WheelDeltaOf(const IQMVar& param) {
  return param.FindChild("delta").GetInt();
}

bool IsSlotEventCode(Event event) {
  using enum Event;
  return event == PointerEnter || event == Wheel || event == Click || event == DoubleClick || event == KeyDown;
}

}  // namespace

int CScrollingListDraw::OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  TrackInputMode(event, param);
  if (event == Event::Resize && NameOf(list_owner_, source) == kRootName)
    OnRootResized(CGraphObject(list_owner_, source).GetSize());
  if (OnSlotEvent(source, event, param) == kHandled) return kHandled;
  return IsScrollable() ? OnScrollEvent(source, event, param) : kNotHandled;
}

void CScrollingListDraw::TrackInputMode(Event event, const IQMVar& param) {
  const bool pointer_event = event == Event::PointerMove || event == Event::PointerEnter;
  if (event == Event::KeyDown && IsArrowKey(KeyOf(param))) keyboard_mode_ = true;
  if (event == Event::Wheel || (pointer_event && param.FindChild("moved").GetInt() == 1)) keyboard_mode_ = false;
}

void CScrollingListDraw::OnRootResized(Size size) {
  if (size == root_size_) return;
  root_size_ = size;
  if (!UpdateMetrics()) return;
  KeepSelectionInView();
  Redraw(true);
}

int CScrollingListDraw::OnSlotEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  const int slot = IsSlotEventCode(event) ? GetSlotOfObject(source) : kNoIndex;
  if (slot == kNoIndex) return kNotHandled;

  if (event == Event::PointerEnter) {
    if (!keyboard_mode_) OnSlotHover(slot);
  } else if (event == Event::Wheel) {
    OnSlotWheel(WheelDeltaOf(param));
  } else if (!IsSlotEnabled(slot)) {
    return kHandled;
  } else if (event == Event::KeyDown) {
    OnSlotKey(slot, KeyOf(param));
  } else if (event == Event::DoubleClick) {
    OnSlotDoubleClicked(slot);
  } else if (VarToPoint(param) == Point{}) {
    // A click without a position comes from the keyboard.
    OnSlotKey(slot, kKeyEnter);
  } else {
    OnSlotClicked(slot);
  }
  return kHandled;
}

bool CScrollingListDraw::SelectSlot(int slot) {
  const bool changed = Select(GetItemForSlot(slot));
  if (changed) {
    HighlightSlot(slot);
  } else {
    SetSlotChecked(slot, true);  // The click has just unchecked it.
  }
  return changed;
}

void CScrollingListDraw::OnSlotClicked(int slot) {
  if (click_sound_) list_owner_.PlaySound("button");
  if (SelectSlot(slot)) OnSelectionChanged();
}

void CScrollingListDraw::OnSlotDoubleClicked(int slot) {
  SetSlotChecked(slot, true);
}

void CScrollingListDraw::OnSlotKey(int slot, int key) {
  if (key == kKeyEnter) {
    OnSlotClicked(slot);
    if (enter_also_double_clicks_) OnSlotDoubleClicked(slot);
  } else if (IsArrowKey(key)) {
    OnArrowKey(key);
  }
}

void CScrollingListDraw::OnArrowKey(int key) {
  const EngineTime now = GetTime();
  if (last_arrow_key_time_ && ElapsedMs(now, *last_arrow_key_time_) <= kArrowKeyPauseMs) return;
  last_arrow_key_time_ = now;

  const int distance = key == kKeyUp || key == kKeyDown ? metrics_.items_per_row : 1;
  const int step = key == kKeyUp || key == kKeyLeft ? -distance : distance;
  const int index = std::min(std::max(selected_index() + step, 0), count() - 1);
  if (index != selected_index()) SelectFromInput(index, key);
}

bool CScrollingListDraw::SelectFromInput(int index, int /*key*/) {
  list_owner_.PlaySound("button");
  if (!Select(index)) return false;
  KeepSelectionInView();
  Redraw(true);
  FocusSelectedSlot();
  OnSelectionChanged();
  return true;
}

void CScrollingListDraw::OnSlotWheel(int delta) {
  ScrollAndRedraw(GetWheelStep(/*forward=*/delta < 0), ScrollFrom::Current, ScrollPace::Timed);
}

int CScrollingListDraw::OnScrollEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  if (!names_.scroll_bar.empty()) {
    return NameOf(list_owner_, source) == names_.scroll_bar ? OnScrollBarEvent(event, param) : kNotHandled;
  }
  return event == Event::Click && !names_.up_arrow.empty() ? OnArrowButtonClick(NameOf(list_owner_, source))
                                                           : kNotHandled;
}

int CScrollingListDraw::OnScrollBarEvent(Event event, const IQMVar& param) {
  switch (event) {
    case Event::Timer:
      OnScrollTimer();
      return kNotHandled;  // Others may use the same timer.
    case Event::Wheel:
      OnSlotWheel(WheelDeltaOf(param));
      return kHandled;
    case Event::Resize:
      if (const auto bar = CObject(list_owner_, names_.scroll_bar).GetScrollBarObject()) {
        const int position = bar->GetPosition();
        if (position != scroll_position()) ScrollAndRedraw(position, ScrollFrom::Start, ScrollPace::Immediate);
      }
      return kHandled;
    default:
      return kNotHandled;
  }
}

int CScrollingListDraw::OnArrowButtonClick(std::string_view name) {
  const bool up = name == names_.up_arrow;
  if (!up && name != names_.down_arrow) return kNotHandled;
  list_owner_.PlaySound("button");
  ScrollAndRedraw(up ? -metrics_.row_height : metrics_.row_height, ScrollFrom::Current, ScrollPace::Timed);
  return kHandled;
}

void CScrollingListDraw::OnScrollTimer() {
  if (StepAnimation()) Redraw(true);
  if (IsTimedScrollPending()) {
    CObject(list_owner_, names_.scroll_bar).SetTimer(kScrollStepIntervalMs);
  } else {
    list_owner_.GetRegistry().SetPointerMovedHint(false);
  }
}

void CScrollingListDraw::ScrollAndRedraw(int amount, ScrollFrom from, ScrollPace pace) {
  if (ScrollBy(amount, from, pace)) Redraw(true);
}

bool CScrollingListDraw::ScrollBy(int amount, ScrollFrom from, ScrollPace pace) {
  if (!IsScrollable()) return false;
  if (pace == ScrollPace::Timed && metrics_.scroll_duration_ms > 0 && !IsTimedScrollPending()) {
    if (!names_.scroll_bar.empty()) CObject(list_owner_, names_.scroll_bar).SetTimer(kScrollStepIntervalMs);
    // Rows are about to pass under the pointer, which must feel like the pointer passing over them.
    if (!keyboard_mode_) list_owner_.GetRegistry().SetPointerMovedHint(true);
  }
  return CScrollingListBase::ScrollBy(amount, from, pace);
}

}  // namespace vendrel

/*
 * Computes scroll positions, visible items and their slots from the metrics and the item count
 * alone. Scrolls go through ScrollBy, which either moves at once or records a timed scroll for
 * StepAnimation to carry on; both end in MoveTo, which clamps the position and notes whether the
 * selection is in view. That note later decides whether KeepSelectionInView follows the selection
 * after a change.
 */
#include "host/widgets/lists/scrolling_list_base.h"

#include <algorithm>
#include <cstdint>

#include "core/numbers.h"

// Margins come from the skin and positions from the host, so sums are made in 64 bits.

namespace vendrel {

bool CScrollingListBase::SelectDefault() {
  const bool changed = CListBase::SelectDefault();
  scroll_position_ = 0;
  // A pending timed scroll would otherwise carry the list away from the top again.
  timed_scroll_.reset();
  return changed;
}

bool CScrollingListBase::RestoreSelection() {
  const bool changed = CListBase::RestoreSelection();
  KeepSelectionInView();
  return changed;
}

void CScrollingListBase::KeepSelectionInView() {
  ClampScroll();
  // The flag tells whether the selection was in view before the change, so it must not be
  // refreshed until it has been read here.
  if (selection_visible_) {
    EnsureVisible(selected_index(), ScrollPace::Timed);
  } else {
    UpdateSelectionVisible();
  }
}

void CScrollingListBase::UpdateSelectionVisible() {
  selection_visible_ = IsItemVisible(selected_index());
}

bool CScrollingListBase::HasExpandedItem() const {
  return metrics_.expanded_index != kNoIndex && metrics_.expanded_extra != 0;
}

int CScrollingListBase::GetContentSize() const {
  // Rounds up to whole rows: 10 items with 3 per row make (10 + 2) / 3 = 4 rows.
  const std::int64_t rows = (std::int64_t{count()} + metrics_.items_per_row - 1) / metrics_.items_per_row;
  return ClampToInt(rows * metrics_.row_height + metrics_.expanded_extra);
}

int CScrollingListBase::GetItemOffset(int index) const {
  const std::int64_t row = index / metrics_.items_per_row;
  const bool after_expanded = HasExpandedItem() && metrics_.expanded_index < index;
  return ClampToInt(row * metrics_.row_height + (after_expanded ? metrics_.expanded_extra : 0));
}

// The inverse of GetItemOffset. With rows of 20 and item 2 expanded by 30, offsets 40 to 89 belong
// to item 2; offset 95 loses the extra 30, and 65 / 20 gives item 3.
int CScrollingListBase::GetItemAtOffset(int offset) const {
  std::int64_t plain_offset = offset;
  if (HasExpandedItem() && offset >= GetItemOffset(metrics_.expanded_index)) {
    if (offset < GetItemOffset(metrics_.expanded_index + 1)) return metrics_.expanded_index;
    plain_offset -= metrics_.expanded_extra;
  }
  return ClampToInt(plain_offset / metrics_.row_height * metrics_.items_per_row);
}

ItemRange CScrollingListBase::GetVisibleRange(int item_count) const {
  if (item_count <= 0) return {};
  const std::int64_t position = scroll_position_;
  const int first = GetItemAtOffset(ClampToInt(position - metrics_.margin_before));
  // The -1 keeps out a row that starts just at the end. With rows of 20, a window of 60 at
  // position 40 ends at offset 99, so items 2 to 4 are visible.
  const int last_row = GetItemAtOffset(ClampToInt(position + metrics_.viewport + metrics_.margin_after - 1));
  // GetItemAtOffset gives the first item of the last row; this adds the rest of that row.
  const int last = ClampToInt(std::int64_t{last_row} + metrics_.items_per_row - 1);
  return {std::clamp(first, 0, item_count - 1), std::clamp(last, 0, item_count - 1) + 1};
}

bool CScrollingListBase::IsItemVisible(int index) const {
  const ItemRange range = GetVisibleRange();
  return range.first <= index && index < range.end;
}

int CScrollingListBase::GetItemForSlot(int slot) const {
  const std::int64_t slots = metrics_.slot_count;
  if (slot == kNoIndex || slots == 0) return kNoIndex;
  const std::int64_t first = GetVisibleRange().first;
  // Finds the first index from `first` on that uses this slot. With 5 slots, first 7 and slot 1,
  // -6 % 5 is -1, since the remainder keeps the sign; (5 - 1) % 5 is 4, and 7 + 4 = 11, which is 1
  // modulo 5.
  const int index = ClampToInt(first + (slots + (slot - first) % slots) % slots);
  return IsItemVisible(index) ? index : kNoIndex;
}

int CScrollingListBase::GetSlotForItem(int index) const {
  // kNoIndex needs its own test: the range of an empty list is {-1, 0}, in which -1 counts as
  // visible, and with a single slot -1 % 1 would give slot 0.
  if (index == kNoIndex || metrics_.slot_count == 0 || !IsItemVisible(index)) return kNoIndex;
  return index % metrics_.slot_count;
}

bool CScrollingListBase::IsScrollable() const {
  return metrics_.viewport < GetContentSize();
}

bool CScrollingListBase::CanScroll(bool forward) const {
  if (!IsScrollable()) return false;
  return forward ? scroll_position_ < GetContentSize() - metrics_.viewport : scroll_position_ > 0;
}

bool CScrollingListBase::ClampScroll() {
  const int last_position = GetContentSize() - metrics_.viewport;
  if (last_position > 0 && scroll_position_ >= 0 && scroll_position_ <= last_position) return false;
  // last_position is negative when the content is shorter than the window; taking the maximum last
  // turns that into 0.
  scroll_position_ = std::max(0, std::min(scroll_position_, last_position));
  return true;
}

bool CScrollingListBase::MoveTo(int position) {
  const int old_position = scroll_position_;
  scroll_position_ = position;
  ClampScroll();
  UpdateSelectionVisible();
  // Compared after clamping, so a scroll past the end is no change for a list that is already
  // there.
  return scroll_position_ != old_position;
}

int CScrollingListBase::GetDestination() const {
  return timed_scroll_ ? timed_scroll_->target : scroll_position_;
}

bool CScrollingListBase::EnsureVisible(int index, ScrollPace pace) {
  if (index == kNoIndex) return false;
  // A timed scroll is judged by where it will end, so an item that the running scroll will bring
  // into view starts no new one.
  const int reference = pace == ScrollPace::Timed ? GetDestination() : scroll_position_;
  const int top = GetItemOffset(index);
  if (top < reference) return ScrollBy(top, ScrollFrom::Start, pace);

  const int height = metrics_.row_height + (index == metrics_.expanded_index ? metrics_.expanded_extra : 0);
  // The position at which the item's end meets the window's end: item 5 with rows of 20 and a
  // window of 60 needs 100 + 20 - 60 = 60.
  const int needed = ClampToInt(std::int64_t{top} + height - metrics_.viewport);
  return reference < needed && ScrollBy(needed, ScrollFrom::Start, pace);
}

bool CScrollingListBase::ScrollBy(int amount, ScrollFrom from, ScrollPace pace) {
  // A relative scroll adds to a pending target: at position 10 on the way to 40, another 20 leads
  // to 60, not 30. The target is not clamped here; MoveTo does that at each step.
  const int target = from == ScrollFrom::Start ? amount : ClampToInt(std::int64_t{GetDestination()} + amount);
  if (pace == ScrollPace::Timed && metrics_.scroll_duration_ms > 0) {
    // A new scroll replaces the pending one, starting from the present position with the full
    // duration.
    timed_scroll_ = TimedScroll{scroll_position_, target, TimeAfter(GetTime(), metrics_.scroll_duration_ms)};
    return StepAnimation();
  }
  timed_scroll_.reset();
  return MoveTo(target);
}

bool CScrollingListBase::StepAnimation() {
  const EngineTime now = GetTime();
  if (metrics_.scroll_duration_ms <= 0 || now == 0 || !timed_scroll_) return false;
  // At the end the target is used itself, so rounding in the interpolation cannot leave the list
  // short of it.
  if (!IsDue(now, timed_scroll_->end_time)) return MoveTo(InterpolatePosition(now));
  const int target = timed_scroll_->target;
  timed_scroll_.reset();
  return MoveTo(target);
}

// Needs a pending scroll and a positive duration; StepAnimation checks both. With 50 of 200 ms
// left the fraction is 0.75, so a scroll from 0 to 40 stands at 30.
int CScrollingListBase::InterpolatePosition(EngineTime now) const {
  const auto [start, target, end_time] = *timed_scroll_;
  const double duration = metrics_.scroll_duration_ms;
  const double fraction = static_cast<float>((duration - TimeDifference(end_time, now)) / duration);
  const int position = TruncateToInt((1 - fraction) * start + fraction * target);
  // Without this, a slow scroll could truncate to the same position for several steps.
  if (metrics_.step_at_least_one && position == scroll_position_) return position + (start < target ? 1 : -1);
  return position;
}

}  // namespace vendrel

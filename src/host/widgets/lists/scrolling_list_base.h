#pragma once

#include <optional>

#include "core/engine_time.h"
#include "host/widgets/lists/list_base.h"

namespace vendrel {

/// The items first <= index < end.
struct ItemRange {
  int first = kNoIndex;
  int end = 0;
  bool operator==(const ItemRange&) const = default;
};

/// The geometry of a scrolling list. Lengths are in offset units along the scroll axis.
struct ListMetrics {
  int row_height = 1;     ///< At least 1.
  int items_per_row = 1;  ///< At least 1.
  int viewport = 0;       ///< The length of the visible window.
  int margin_before = 0;  ///< What counts as visible before the window.
  int margin_after = 0;   ///< What counts as visible after it.
  /// One item may be taller than the others, by `expanded_extra`.
  int expanded_index = kNoIndex;
  int expanded_extra = 0;
  /// The size of the pool of slots in which the visible items are drawn.
  int slot_count = 0;
  /// How long a timed scroll takes; with 0 or less every scroll happens at once.
  int scroll_duration_ms = 0;
  /// Whether each step of a timed scroll moves by at least one unit.
  bool step_at_least_one = false;
};

/// What the amount of a scroll is measured from.
enum class ScrollFrom { Start, Current };
/// Timed is immediate too while the list has no scroll duration.
enum class ScrollPace { Timed, Immediate };

/// The arithmetic of scrolling through a list; it touches nothing of the host. No scroll and no question about what is
/// visible takes longer with more items.
class CScrollingListBase : public CListBase {
 public:
  /// Also goes back to the top.
  bool SelectDefault() override;
  /// A selection that was in view stays in view; one that was scrolled away is left there.
  bool RestoreSelection() override;

  /// Whether the content is longer than the window.
  bool IsScrollable() const;
  bool CanScroll(bool forward) const;
  /// True when the position changed. A timed scroll makes its first step only; StepAnimation makes the others.
  virtual bool ScrollBy(int amount, ScrollFrom from, ScrollPace pace);
  /// Scrolls the least amount that shows the item. True when the position changed.
  bool EnsureVisible(int index, ScrollPace pace);
  /// Moves a timed scroll to where it should be by now. True when the position changed.
  bool StepAnimation();
  bool IsTimedScrollPending() const { return timed_scroll_.has_value(); }
  int scroll_position() const { return scroll_position_; }

  /// The length of all rows.
  int GetContentSize() const;
  /// Where the item's row starts.
  int GetItemOffset(int index) const;
  /// The first item of the row at that offset. It may lie outside the items.
  int GetItemAtOffset(int offset) const;
  /// The items in the window and its margins; {kNoIndex, 0} for an empty list.
  ItemRange GetVisibleRange() const { return GetVisibleRange(count()); }
  /// The same, if the list had that many items.
  ItemRange GetVisibleRange(int item_count) const;
  bool IsItemVisible(int index) const;

  // An item always uses the slot "index modulo slot count", so a scroll by one row changes one slot only.
  /// The visible item that the slot shows, or kNoIndex.
  int GetItemForSlot(int slot) const;
  /// The slot that shows the item; kNoIndex when the item is not visible.
  int GetSlotForItem(int index) const;

 protected:
  /// The clock of timed scrolls. They stand still while it answers 0, as it does here.
  virtual EngineTime GetTime() const { return 0; }

  /// Brings the position back within the content. False when it was there already and the content needs scrolling.
  bool ClampScroll();
  void UpdateSelectionVisible();
  /// After a change of items, metrics or selection: clamps, and follows the selection unless it was scrolled away.
  void KeepSelectionInView();

  ListMetrics metrics_;

 private:
  struct TimedScroll {
    int start = 0;
    int target = 0;
    EngineTime end_time = 0;
  };

  bool HasExpandedItem() const;
  /// Where the list is going: the target of a timed scroll, else the position.
  int GetDestination() const;
  int InterpolatePosition(EngineTime now) const;
  /// Moves as near to the position as the content allows. True when that is a change.
  bool MoveTo(int position);

  int scroll_position_ = 0;
  bool selection_visible_ = true;
  std::optional<TimedScroll> timed_scroll_;
};

}  // namespace vendrel

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>

#include "host/widgets/lists/scrolling_list_base.h"

namespace vendrel {
namespace {

using enum ScrollFrom;
using enum ScrollPace;

/// A list with a manual clock. The data of each item is its first position.
class List : public CScrollingListBase {
 public:
  List(std::initializer_list<const char*> texts) {
    for (const char* text : texts) AddItem(text, CQMVar(count()));
  }
  List(int items, const ListMetrics& metrics) {
    metrics_ = metrics;
    while (count() < items) AddItem(std::to_string(count()).c_str(), CQMVar(count()));
  }

  EngineTime now = 1000;

 private:
  EngineTime GetTime() const override { return now; }
};

TEST(ListModel, SelectionGoesByText) {
  List list{"a", "b", "c", "b"};
  EXPECT_EQ(list.SelectItem(1), 0);
  EXPECT_EQ(list.SelectItem(3), -1);
  EXPECT_EQ(list.GetSelectedData()->GetInt(), 3);

  EXPECT_EQ(list.RemoveItem(0), 0);
  EXPECT_EQ(list.selected_index(), 0);
  EXPECT_EQ(list.GetSelectedData()->GetInt(), 1);
}

TEST(ListModel, LostSelectionMovesToTheNearestItem) {
  List list{"a", "b", "c"};
  list.Select(2);
  list.RemoveItem(2);
  EXPECT_EQ(list.selected_index(), 1);

  list.Clear();
  EXPECT_EQ(list.GetSelectedData(), nullptr);
  EXPECT_TRUE(list.RestoreSelection());
  EXPECT_EQ(list.selected_index(), kNoIndex);
  EXPECT_EQ(list.GetVisibleRange(), (ItemRange{kNoIndex, 0}));

  list.AddItem("x", EmptyVar());
  EXPECT_TRUE(list.RestoreSelection());
  EXPECT_EQ(list.selected_index(), 0);
}

TEST(ListModel, IndexOutsideTheItemsSelectsAndRemovesNothing) {
  for (const int index : {2, -1, -2, std::numeric_limits<int>::max()}) {
    List list{"a", "b"};
    list.Select(1);
    EXPECT_EQ(list.RemoveItem(index), -1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.selected_index(), 1);

    EXPECT_TRUE(list.Select(index));
    EXPECT_EQ(list.selected_index(), kNoIndex);
    EXPECT_EQ(list.GetSelectedData(), nullptr);
  }
}

TEST(ListModel, ScrollStaysWithinTheContentAndSlotsRotate) {
  List list(12, {.viewport = 5, .slot_count = 5});
  EXPECT_FALSE(list.CanScroll(false));
  EXPECT_FALSE(list.ScrollBy(-1, Current, Timed));
  EXPECT_TRUE(list.ScrollBy(9, Start, Timed));
  EXPECT_EQ(list.GetVisibleRange(), (ItemRange{7, 12}));
  EXPECT_FALSE(list.CanScroll(true));
  EXPECT_TRUE(list.CanScroll(false));
  EXPECT_FALSE(list.ScrollBy(std::numeric_limits<int>::max(), Current, Immediate));

  EXPECT_EQ(list.GetItemForSlot(0), 10);
  EXPECT_EQ(list.GetItemForSlot(2), 7);
  EXPECT_EQ(list.GetSlotForItem(9), 4);
  EXPECT_EQ(list.GetSlotForItem(6), kNoIndex);

  List short_list(4, {.viewport = 5, .slot_count = 5});
  EXPECT_FALSE(short_list.IsScrollable());
  EXPECT_FALSE(short_list.ScrollBy(2, Start, Immediate));
  EXPECT_EQ(short_list.GetItemForSlot(4), kNoIndex);
}

TEST(ListModel, EnsureVisibleScrollsTheLeast) {
  List list(12, {.viewport = 5});
  EXPECT_TRUE(list.EnsureVisible(11, Timed));
  EXPECT_EQ(list.scroll_position(), 7);
  EXPECT_TRUE(list.EnsureVisible(2, Timed));
  EXPECT_FALSE(list.EnsureVisible(6, Timed));
  EXPECT_EQ(list.scroll_position(), 2);
}

TEST(ListModel, RemovalFollowsOnlyASelectionThatWasInView) {
  List list(20, {.viewport = 5});
  list.Select(5);
  list.ScrollBy(5, Start, Immediate);
  list.RemoveItem(0);
  EXPECT_EQ(list.scroll_position(), 4);

  list.ScrollBy(10, Start, Immediate);
  list.RemoveItem(0);
  EXPECT_EQ(list.scroll_position(), 10);
}

TEST(ListModel, VisibleRangeFollowsTheMetrics) {
  constexpr int kHuge = std::numeric_limits<int>::max();
  const struct {
    ListMetrics metrics;
    int position;
    int content;
    ItemRange range;
  } cases[] = {
      {{.viewport = 5, .margin_before = 2, .margin_after = 1}, 5, 20, {3, 11}},
      {{.viewport = 5, .margin_before = kHuge, .margin_after = kHuge}, 5, 20, {0, 20}},
      {{.row_height = 10, .items_per_row = 3, .viewport = 20}, 15, 70, {3, 12}},
      {{.row_height = 10, .viewport = 30, .expanded_index = 2, .expanded_extra = 25}, 40, 225, {2, 5}},
  };
  for (const auto& c : cases) {
    List list(20, c.metrics);
    list.ScrollBy(c.position, Start, Immediate);
    EXPECT_EQ(list.GetContentSize(), c.content);
    EXPECT_EQ(list.GetVisibleRange(), c.range) << c.range.first << " to " << c.range.end;
  }
}

TEST(ListModel, TimedScrollRunsAcrossTheClockWrap) {
  List list(200, {.viewport = 5, .scroll_duration_ms = 100});
  list.now = std::numeric_limits<EngineTime>::max() - 30;
  EXPECT_FALSE(list.ScrollBy(40, Current, Timed));
  list.now += 25;
  EXPECT_TRUE(list.StepAnimation());
  EXPECT_EQ(list.scroll_position(), 10);

  list.ScrollBy(10, Current, Timed);  // Adds to the target, and starts anew from here.
  list.now += 50;
  list.StepAnimation();
  EXPECT_EQ(list.scroll_position(), 30);
  list.now += 50;
  list.StepAnimation();
  EXPECT_EQ(list.scroll_position(), 50);
  EXPECT_FALSE(list.IsTimedScrollPending());
}

TEST(ListModel, ImmediateScrollCompletesATimedOneFirst) {
  List list(200, {.viewport = 5, .scroll_duration_ms = 100, .step_at_least_one = true});
  EXPECT_TRUE(list.ScrollBy(40, Start, Timed));
  EXPECT_EQ(list.scroll_position(), 1);
  list.ScrollBy(2, Current, Immediate);
  EXPECT_EQ(list.scroll_position(), 42);
  EXPECT_FALSE(list.IsTimedScrollPending());
}

}  // namespace
}  // namespace vendrel

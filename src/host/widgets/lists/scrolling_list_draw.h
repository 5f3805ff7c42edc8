#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/object.h"
#include "host/widgets/lists/scrolling_list_base.h"

namespace vendrel {

/// The skin objects that make up a list. An empty name means that the list has no such part.
struct ListPartNames {
  std::string frame;               ///< Holds the slots.
  std::string page;                ///< Filled in by Setup.
  std::string slot_template;       ///< Followed by 0, 1, 2 and so on.
  std::string slot_text_template;  ///< Likewise; each under its slot.
  std::string up_arrow;
  std::string down_arrow;
  std::string scroll_bar;  ///< A list that has one ignores clicks on its arrows.
};

/// Binds a scrolling list to the skin. It draws the visible items into a fixed pool of slot buttons, checks the button
/// of the selected one, keeps the scroll controls in step, and turns their events into selection and scrolling.
/// Missing objects are skipped. A derived class sets names_, calls Setup and then sets the metrics.
class CScrollingListDraw : public CScrollingListBase {
 public:
  explicit CScrollingListDraw(IHostOwner& owner);

  /// The entry for the events of all objects; kHandled for those that the list used up.
  virtual int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// Shows the visible items, or hides every slot. Only slots whose text changes are written.
  void Redraw(bool visible);
  /// Does nothing while everything fits. A timed scroll is driven by the scroll bar's timer.
  bool ScrollBy(int amount, ScrollFrom from, ScrollPace pace) override;

 protected:
  /// Counts the slots, for good, and looks for the page object.
  void Setup();
  EngineTime GetTime() const override;

  // Drawing: scrolling_list_draw.cpp.
  /// The host object that holds the slots, or null.
  virtual const IGraphObject* GetFrameObject();
  /// The host object of the page, else of the frame; or null.
  const IGraphObject* GetPageObject() const;
  std::string GetSlotObjectName(int slot) const;
  std::string GetSlotTextName(int slot) const;
  CObject FindSlotObject(int slot);
  /// The number in the name of a slot's object; kNoIndex for any other object.
  int GetSlotOfObject(const IGraphObject* object) const;
  /// Moves the check mark to that slot; kNoIndex removes it.
  void HighlightSlot(int slot);
  void SetSlotChecked(int slot, bool checked);
  /// Gives the selected item's slot the keyboard and its pointer-over look, when it is in view.
  void FocusSelectedSlot();
  /// Arranges the slots, at the start of a redraw.
  virtual void Layout() {}
  /// Called by a redraw that invalidate_on_redraw_ asked for.
  virtual void OnInvalidate() {}
  /// Measures anew after "ROOT" changed its size. True when the list must be redrawn.
  virtual bool UpdateMetrics() { return false; }

  // Input: scrolling_list_input.cpp.
  /// A disabled slot swallows clicks and keys.
  virtual bool IsSlotEnabled(int /*slot*/) { return true; }
  /// A click, or Enter, on the slot.
  virtual void OnSlotClicked(int slot);
  virtual void OnSlotDoubleClicked(int slot);
  /// The pointer entered the slot. Not called while the player steers by keyboard.
  virtual void OnSlotHover(int /*slot*/) {}
  /// An arrow key led to that item. True when the selection changed.
  virtual bool SelectFromInput(int index, int key);
  /// Selects the slot's item and checks the slot. True when the selection changed.
  bool SelectSlot(int slot);

  ListPartNames names_;
  bool click_sound_ = true;
  bool enter_also_double_clicks_ = false;
  /// Offset units for each notch of the wheel.
  int wheel_step_ = 1;
  // Requests to the next redraw only.
  bool invalidate_on_redraw_ = false;
  bool skip_layout_on_redraw_ = false;

 private:
  /// What was last drawn into a slot.
  struct SlotContent {
    enum class State { Unknown, Hidden, Shown } state = State::Unknown;
    std::string text;
  };

  void FindPageObject();
  /// Whether the slot already shows that item's text (is hidden, for null). Afterwards it counts as doing so.
  bool IsSlotTextUnchanged(int slot, const Item* item);
  void DrawSlot(int slot, int index);
  void UpdateShowOnFirst();
  void ShowScrollControls(bool visible);

  void TrackInputMode(Event event, const IQMVar& param);
  void OnRootResized(Size size);
  int OnSlotEvent(const IGraphObject* source, Event event, const IQMVar& param);
  void OnSlotKey(int slot, int key);
  void OnArrowKey(int key);
  void OnSlotWheel(int delta);
  int OnScrollEvent(const IGraphObject* source, Event event, const IQMVar& param);
  int OnScrollBarEvent(Event event, const IQMVar& param);
  int OnArrowButtonClick(std::string_view name);
  void OnScrollTimer();
  int GetWheelStep(bool forward) const { return forward ? wheel_step_ : -wheel_step_; }
  void ScrollAndRedraw(int amount, ScrollFrom from, ScrollPace pace);

  IHostOwner& list_owner_;
  std::vector<SlotContent> slot_contents_;
  int highlighted_slot_ = kNoIndex;
  Size root_size_;
  /// From an arrow key until the pointer really moves, so that a resting pointer does not fight the keys.
  bool keyboard_mode_ = false;
  std::optional<EngineTime> last_arrow_key_time_;
};

}  // namespace vendrel

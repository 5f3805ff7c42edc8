#pragma once

#include <string>

#include "host/widgets/lists/scrolling_list_draw.h"
#include "host/widgets/slide_box.h"

namespace vendrel {

/// The widget "listbox": a slide box that shows a scrolling list. Its parts are named after its own object N: the rows
/// "N_button0", "N_button1" and so on inside it, each with its text "N_button_text0", and an optional "N_scrollbar".
/// The box grows and shrinks with the number of rows in use.
///
/// A click or Enter on a row, even on the selected one, is reported as Event::TextChanged of N with the item's data.
/// The arrow keys only move the selection.
class CListBox final : public CSlideBox, public CScrollingListDraw {
 public:
  CListBox(const IGraphObject& host, IHostOwner& owner);

  /// Runs the list and, with the property "auto-close", hides the box on any click but one on its scroll bar or on the
  /// object that "trigger" names. Every event travels on.
  int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

  void* GetInterface(InterfaceId id) override;
  /// Showing redraws the list; one without items first takes them from its rows.
  int SetVisible(bool show) override;
  /// Selects the first item that shows this text; -1, with nothing changed, when there is none.
  int SetText(const char* text) override;
  /// Takes over a new "trigger".
  int SetProperties(const IQMVar& properties) override;
  /// Focuses the first row.
  int SetFocus() override;
  /// Measures from the parent's corner, where a drop-down hangs.
  bool FitsInRect(const Rect& rect, int count) override;

  /// Also drops the selection and goes back to the top.
  int Clear() override;
  /// Reports nothing, and answers 0 whether or not anything changed.
  int SelectItem(int index) override;
  /// Reports the choice; a hidden list only does so with "allow-select-on-hide".
  void OnSelectionChanged() override;

  /// Adds an item for each row: the row's text, with the data {"text", "data": the row's property "value"}.
  void LoadItemsFromButtons(bool clear_first);

 private:
  const IGraphObject* GetFrameObject() override { return host().get(); }
  /// Stacks the rows from the top in the order of their items, and fits the box and the scroll bar to them.
  void Layout() override;
  void OnSlotClicked(int slot) override;
  bool SelectFromInput(int index, int key) override;

  /// The size that the box needs for the visible rows of a list with that many items.
  Size MeasureRows(int item_count);
  void AutoClose(const IGraphObject* clicked);

  const bool auto_close_;
  const bool allow_select_on_hide_;
  /// The object that opens and closes the list by itself; may be empty.
  std::string trigger_name_;
};

}  // namespace vendrel

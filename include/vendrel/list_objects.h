#pragma once

#include "vendrel/graph_object.h"

namespace vendrel {

// Interfaces of lists and their parts. The module's widgets answer them, and a host object may. Host thread only; each
// is owned by its object, copies its arguments, and returns 0 on success.

/// A list of items with at most one selected.
class IListBoxObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::ListBox;

  /// Appends an item. It appears at the next redraw.
  virtual int AddItem(const char* text, const IQMVar& data) = 0;
  /// The selected item's data, valid until the items change; null when nothing is selected.
  virtual const IQMVar* GetSelectedData() = 0;
  /// -1 for an index outside the items.
  virtual int RemoveItem(int index) = 0;
  /// Removes all items.
  virtual int Clear() = 0;
  /// Selects an item; an index outside the items selects none.
  virtual int SelectItem(int index) = 0;
  virtual ~IListBoxObject() = default;
  /// Goes back to the list's default selection. True when that changed it.
  virtual bool SelectDefault() = 0;
  /// Finds the selection again by its text after the items changed. True when that changed it.
  virtual bool RestoreSelection() = 0;
  /// Called after the player changed the selection.
  virtual void OnSelectionChanged() = 0;
};

/// A value chosen from a drop-down list.
class IComboBoxObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::ComboBox;

  /// Appends an item to the drop-down.
  virtual int AddItem(const char* text, const IQMVar& data) = 0;
  /// The chosen item's data, null-valued when there is none. Valid until the next choice.
  virtual const IQMVar& GetValue() = 0;
  virtual void Reserved1(int) {}
  virtual int Reserved2(int) { return 0; }
  /// Removes all items and the value.
  virtual int Clear() = 0;
  /// Chooses the item at that position.
  virtual int SelectIndex(int index) = 0;
  /// Chooses the item {"text", "data"} and closes the drop-down.
  virtual int SelectItem(IGraphObject* source, const IQMVar& item) = 0;
  /// Opens or closes the drop-down. Returns kNotHandled, so that the click travels on.
  virtual int ToggleDropDown(IGraphObject* source, const IQMVar& param) = 0;
  /// Closes the drop-down. Returns kNotHandled.
  virtual int CloseDropDown(IGraphObject* source, const IQMVar& param) = 0;

 protected:
  ~IComboBoxObject() = default;
};

/// A scroll bar: a page that moves over a range.
class IScrollBarObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::ScrollBar;

  /// Where the page starts.
  virtual int GetPosition() = 0;
  /// How much is in view.
  virtual int GetPageSize() = 0;
  /// How much there is.
  virtual int GetRange() = 0;
  virtual void Reserved3() {}
  virtual int SetPosition(int position) = 0;
  virtual int SetRange(int total) = 0;
  virtual int SetPageSize(int page) = 0;
  /// How far an arrow moves the page.
  virtual int SetStep(int step) = 0;

 protected:
  ~IScrollBarObject() = default;
};

}  // namespace vendrel

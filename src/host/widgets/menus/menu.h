#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/var.h"
#include "host/widgets/menus/menu_item.h"
#include "host/widgets/menus/menu_settings.h"

namespace vendrel {

class CMenuManager;

/// One menu of the skin: an object of the "type" "menu", and the entries inside it. The manager makes and owns menus
/// and entries. Host thread only.
class CMenu {
 public:
  /// Reads the object's properties. The menu starts open when the object is visible.
  CMenu(CMenuManager& manager, const IGraphObject& object);
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  void AddElement(CMenuElement& element) { elements_.push_back(&element); }
  void AddControl(CMenuControl& control) { controls_.push_back(&control); }
  int GetElementCount() const { return static_cast<int>(elements_.size()); }
  /// Null outside the elements.
  CMenuElement* GetElementAt(int index) const;
  /// The first element of exactly that name, or null.
  CMenuElement* FindElement(std::string_view name) const;

  /// Opens or closes the menu. Closing takes its submenus along.
  void SetShown(bool show);
  void Toggle() { SetShown(!shown_); }
  /// Ends the preview and the selection of every enabled element, which closes their submenus.
  void DeselectAll();
  /// Moves to a position in the coordinates of the whole skin.
  void MoveTo(int x, int y);
  Size GetSize() const { return Object().GetSize(); }

  bool CanScroll(int step) const;
  /// Changes the scroll position, when it can, and leaves the layout to the next Update.
  bool Scroll(int step);
  /// Lays the entries out. The element in each place plays the timeline of the object whose name is that of the place
  /// followed by `animation`. With `wait` the thread sleeps until those have ended, but for two seconds at most.
  void Update(const std::string& animation, bool wait);
  void Refresh() { Update("", /*wait=*/false); }

  /// The scroll position.
  CQMVar GetState() const { return scroll_position_; }
  void SetState(const IQMVar& state) { scroll_position_ = state.GetInt(); }

  const std::string& GetName() const { return name_; }
  Event GetOpenEvent() const { return settings_.open_event; }
  bool IsKeepVisible() const { return settings_.keep_visible; }
  /// In milliseconds; 0 unless the menu opens on Event::PointerEnter.
  int GetHoverDelay() const { return settings_.hover_delay_ms; }
  const SubmenuPlacement& submenu_placement() const { return settings_.submenu; }
  CMenuManager& manager() const { return manager_; }
  IHostOwner& owner() const;

 private:
  std::vector<CMenuElement*> EnabledElements() const;
  /// The element in each place; null for a place that stays empty.
  std::vector<CMenuElement*> SlotElements() const;
  void PutInPlace(CMenuElement& element, const std::string& place, const std::string& animation);
  /// The menu's host object.
  const CGraphObject& Object() const { return object_; }

  CMenuManager& manager_;
  const CGraphObject object_;
  const std::string name_;
  const MenuSettings settings_;
  std::vector<CMenuElement*> elements_;
  std::vector<CMenuControl*> controls_;
  /// Which of the enabled elements is in the first place.
  int scroll_position_ = 0;
  bool shown_;
};

}  // namespace vendrel

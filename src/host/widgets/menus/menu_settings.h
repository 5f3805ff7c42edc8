#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/graph_handle.h"

namespace vendrel {

/// Where a submenu opens.
struct SubmenuPlacement {
  /// Relative to the entry that opens it. Without one the submenu stays where the skin put it.
  std::optional<Point> offset;
  /// The area that the submenu is kept in, in the coordinates of the whole skin.
  Point area_corner;
  Size area_size{800, 600};

  /// Takes over "submenupos" and, only together with it, "submenuarea".
  void Read(const IQMVar& properties);
};

/// What the properties of a menu's object say about it.
struct MenuSettings {
  /// The names of the places that show a window of the elements. Without any, the elements stay where they are.
  std::vector<std::string> templates;
  /// Appended to the name of a place, these name the object whose timeline the element there plays.
  std::string show_animation;
  std::string hide_animation;
  /// The default for the menu's submenu entries.
  SubmenuPlacement submenu;
  /// The event that opens submenus: Click or PointerEnter.
  Event open_event = Event::Click;
  /// How long the pointer must rest on an entry of a menu that opens on PointerEnter.
  int hover_delay_ms = 0;
  /// Whether the menu stays when all menus are closed.
  bool keep_visible = false;
  /// Whether the places go on with the first elements after the last.
  bool scroll_wrap = false;
  bool always_scrollable = false;
  /// Whether a scroll moves by all the places at once.
  bool page_mode = false;
};

/// A menu that the skin shows from the start keeps visible unless it says otherwise. Templates that name no object are
/// left out.
MenuSettings ReadMenuSettings(IHostOwner& owner, const CGraphObject& menu);

}  // namespace vendrel

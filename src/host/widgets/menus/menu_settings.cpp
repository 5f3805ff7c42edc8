/*
 * Reads the properties of a menu's object into MenuSettings. The order matters in places, because
 * one setting can serve as the fallback for another.
 */
#include "host/widgets/menus/menu_settings.h"

#include <string_view>

#include "host/graph_handle.h"
#include "host/skin_values.h"

namespace vendrel {
namespace {

/// "yes" or "no"; the fallback for anything else.
bool ReadSwitch(const IQMVar& value, bool fallback) {
  // With a true fallback only "no" gives false; with a false one only "yes" gives true.
  return IsYes(value) || (fallback && std::string_view(value.GetString()) != "no");
}

}  // namespace

void SubmenuPlacement::Read(const IQMVar& properties) {
  if (!properties.HasChild("submenupos")) return;
  offset = VarToPoint(properties.FindChild("submenupos"));
  if (!properties.HasChild("submenuarea")) return;
  const IQMVar& area = properties.FindChild("submenuarea");
  area_corner = VarToPoint(area);
  // Elements 2 and 3 are the width and height, so 300 and 200 there make an area of 300 by 200.
  area_size = {IntAt(area, 2), IntAt(area, 3)};
}

MenuSettings ReadMenuSettings(IHostOwner& owner, const CGraphObject& menu) {
  const IQMVar& properties = menu.GetProperties();
  MenuSettings settings;

  const IQMVar& templates = properties.FindChild("templates");
  for (int i = 0; i < templates.GetChildCount(); ++i) {
    const char* name = templates.FindChildAt(i).GetString();
    if (CGraphObject(owner, name)) settings.templates.emplace_back(name);
  }
  settings.submenu.Read(properties);
  settings.keep_visible = ReadSwitch(properties.FindChild("keepvisible"), menu.IsVisible());
  // The delay is read only here, so a menu that opens on clicks keeps 0 and its entries get
  // PointerEnter at once.
  if (std::string_view(properties.FindChild("event").GetString()) == "onover") {
    settings.open_event = Event::PointerEnter;
    settings.hover_delay_ms = properties.FindChild("onoverdelay").GetInt();
  }
  settings.scroll_wrap = IsYes(properties.FindChild("scrollwrap"));
  // Needs scroll_wrap read before it: a wrapping menu is scrollable unless "scrollbuttons" is
  // "no".
  settings.always_scrollable = ReadSwitch(properties.FindChild("scrollbuttons"), settings.scroll_wrap);
  settings.page_mode = IsYes(properties.FindChild("pagemode"));
  settings.show_animation = properties.FindChild("animations").FindChildAt(0).GetString();
  settings.hide_animation = properties.FindChild("animations").FindChildAt(1).GetString();
  return settings;
}

}  // namespace vendrel

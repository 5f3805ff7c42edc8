#pragma once

#include <string>

#include "core/var.h"
#include "host/widgets/menus/menu_item.h"
#include "host/widgets/menus/menu_settings.h"

// The entries that do something. Each reads its keys from its object's properties when it is made.

namespace vendrel {

/// The type "submenu": opens the menu named by "submenuid", which stays open while the entry is selected.
class CSubMenuElement final : public CMenuElement {
 public:
  CSubMenuElement(CMenu& menu, const IGraphObject& object);

  bool OnEvent(Event event) override;
  void SetSelected(bool selected) override;
  /// Null when there is no such menu.
  CMenu* GetSubmenu() const;

 private:
  void Open();
  void Place(CMenu& submenu, Point offset) const;

  std::string submenu_id_;
  SubmenuPlacement placement_;
};

/// A click target, which closes the menus. The type "action" then sends its "action" to "ROOT" as
/// Event::GameMenuAction; the type "button" leaves the click to the game.
class CActionMenuElement final : public CMenuElement {
 public:
  CActionMenuElement(CMenu& menu, const IGraphObject& object, bool is_button);

  bool OnEvent(Event event) override;
  void SetAction(const IQMVar& action) { action_ = action; }
  const IQMVar& GetAction() const { return action_; }

 private:
  bool is_button_;
  CQMVar action_;
};

/// The type "scrollbutton": scrolls its menu by "step", between the two "animations" [before, after].
class CScrollButtonMenuControl final : public CMenuControl {
 public:
  CScrollButtonMenuControl(CMenu& menu, const IGraphObject& object);

  /// Blocks while the animations play.
  bool OnEvent(Event event) override;
  void UpdateVisibility() override;

 private:
  int step_;
  std::string before_animation_;
  std::string after_animation_;
};

}  // namespace vendrel

#pragma once

#include "game/hub/hub_game.h"
#include "host/widgets/combo_box.h"

namespace vendrel {

/// The widget "gamemenu": a combo box whose drop-down holds the skin's own entries. It shows those that are enabled and
/// whose "gamemode" applies. A click on an entry of the "type" "action" is no choice, but sends the entry's "action" to
/// the game as Event::GameMenuAction.
class CBaseHubGame::CGameMenu final : public CComboBox {
 public:
  CGameMenu(const IGraphObject& host, CBaseHubGame& game) : CComboBox(host, game), game_(game) {}

  int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) override;
  /// Brings the entries up to date first.
  int Toggle() override;

 private:
  /// kHandled when the entry was an action.
  int OnItemChosen(const IGraphObject* entry, const IQMVar& param);
  /// Stacks the entries that apply, hides the others, and fits the drop-down around them.
  void LayOutEntries();

  CBaseHubGame& game_;
};

}  // namespace vendrel

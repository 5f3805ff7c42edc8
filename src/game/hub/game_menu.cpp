// The drop-down game menu, and which entries either kind of game menu offers.

#include "game/hub/game_menu.h"

#include <utility>

#include "comm/hub_session.h"
#include "features/slot_limits/slot_limits.h"
#include "game/base/game_mode.h"
#include "game/hub/hub_state.h"
#include "host/widgets/menus/menu.h"

namespace vendrel {
namespace {

/// Only the hub game's own registry knows this maker, so the owner is that game.
std::unique_ptr<CSmartGraphObject> MakeGameMenu(const IGraphObject& host, IHostOwner& owner) {
  return std::make_unique<CBaseHubGame::CGameMenu>(host, static_cast<CBaseHubGame&>(owner));
}

/// The flag is raised again, in case reading has lowered it.
bool OffersReportIssue(CHubSession& session) {
  constexpr char kFlag[] = "status.show_menu_option_reportissue";
  // The second call is reached only when the flag is up, so a lowered flag is not raised here.
  return session.GetFlag(kFlag) && session.SetFlag(kFlag);
}

}  // namespace

void CBaseHubGame::RegisterObjectMakers() {
  CBaseGame::RegisterObjectMakers();
  GetRegistry().RegisterMaker(kHubMakerGroup, "gamemenu", MakeGameMenu,
                              {Event::TextChanged, Event::Click, Event::PointerEnter, Event::PointerLeave});
}

// The whole table is worked out before the first entry is touched, so the report flag is read and
// raised once per call, whether or not the menu has that entry. Names that a given menu lacks are
// passed over.
void CBaseHubGame::UpdateGameMenuItems(CMenu* menu) {
  const CSlotLimits* limits = GetSlotLimits();
  const std::pair<const char*, bool> entries[] = {
      {"game_menu_autoplay", IsAutoplayAvailable(1)},
      {"game_menu_chat", state_->chat.available},
      {"game_menu_cheat", IsCheatEnabled()},
      {"game_menu_gamehistory", true},
      {"game_menu_mobilegame", IsListedInMobileGames()},
      {"game_menu_onlinesupport", GetSession().GetFlag(kOnlineSupportStatusFlag)},
      {"game_menu_reportissue", OffersReportIssue(GetSession())},
      {"game_menu_selfexclusion", limits && limits->WasDialogRequested()},
      {"game_menu_tutorial", CEngine(*this).HasSetting("gametutorial")},
  };
  for (const auto& [name, enabled] : entries) {
    if (!menu) {
      CObject(*this, name).SetEnabled(enabled);
    } else if (CMenuElement* element = menu->FindElement(name)) {
      element->SetEnabled(enabled);
    }
  }
}

int CBaseHubGame::CGameMenu::OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  // An entry that is no action comes back as kNotHandled and goes on to the combo box like any
  // other event, so it can still be an ordinary choice.
  if (event == Event::Click && IsNamedAfterBox(source) && OnItemChosen(source, param) != kNotHandled) return kHandled;
  return CComboBox::OnBroadcastEvent(source, event, param);
}

int CBaseHubGame::CGameMenu::Toggle() {
  // This has to come before LayOutEntries, which reads the enabled state to decide what to show.
  // Both run before the base class toggles, so the drop-down has its new layout by then.
  game_.UpdateGameMenuItems(nullptr);
  LayOutEntries();
  CComboBox::Toggle();
  return kNotHandled;
}

int CBaseHubGame::CGameMenu::OnItemChosen(const IGraphObject* entry, const IQMVar&) {
  const CObject item(game_, entry);
  if (VarToString(item.GetProperty("type")) != "action") return kNotHandled;
  // A copy, as the action's handler may replace the entry's properties.
  const CQMVar action(item.GetProperty("action"));
  CObject(game_, kRootName).SendEvent(Event::GameMenuAction, action);
  GetOptions().SetVisible(false);
  return kHandled;
}

void CBaseHubGame::CGameMenu::LayOutEntries() {
  const CGraphObject options = GetOptions();
  Size size;
  // The first index without an object ends the loop. The height gathered so far is the next
  // entry's top: with entries 20 high, hidden, and 30 high, the third sits 20 below the first and
  // the two add 50 to the height. A hidden entry leaves no gap and keeps its old position.
  for (int index = 0; const CObject entry{game_, options.GetChild(index)}; ++index) {
    const bool shown =
        entry.IsEnabled() && MatchesGameMode(game_.GetSession(), entry.GetProperty("gamemode").GetString());
    if (shown) {
      entry.SetPosition(entry.GetPosition().x, size.height);
      const Size own = entry.GetSize();
      size = {own.width, size.height + own.height};
    }
    entry.SetVisible(shown);
    // Set on every pass, so hidden entries at the end leave the last size standing; a drop-down
    // without entries is not resized.
    options.SetSize(size);
  }
}

}  // namespace vendrel

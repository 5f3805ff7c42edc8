#pragma once

#include <string>

#include "features/help/help_menu.h"
#include "features/lobby/lobby_listeners.h"

namespace vendrel {

class CBaseHubGame;
class CObject;
class CURLPack;

/// Shows the casino's help pages in "window_help" and gives them a menu of all help topics of the lobby. It listens to
/// the lobby database so that the menu follows the catalogue. Every hub game has one, whatever its skin. Host thread
/// only.
class CHelpWindow final : public CLobbyDatabaseViewListenerBase, public CLobbyDatabaseEventListenerBase {
 public:
  /// Registers with the lobby database, when there is one. The game and its hub must outlive this object.
  explicit CHelpWindow(CBaseHubGame& game);
  ~CHelpWindow() override;
  CHelpWindow(const CHelpWindow&) = delete;
  CHelpWindow& operator=(const CHelpWindow&) = delete;

  /// Asks the hub for the address of a help page, which a later tick hands to Show. When both of the other ids are
  /// given, the page's menu opens at that game from now on.
  void OpenGameHelp(const std::string& game_id, const std::string& page_id, const std::string& category_id);

  /// Opens the pack in the help window or, when the skin has none, outside the client: its first address when that is a
  /// web address, or the client's own help file when it names the one that the module resolved. False only for a pack
  /// without an address.
  bool Show(const CURLPack& pack);

  /// Stops listening to the lobby database.
  void ReleaseView();

  void OnViewEvent4() override { RefreshIfShown(); }
  void OnViewEvent5() override { PushMenu(); }

  // Changes of the catalogue only mark the menu as stale; OnEvent11 has it built again.
  void OnEvent5(LobbyArgument, LobbyArgument) override { menu_text_.clear(); }
  void OnEvent7(LobbyArgument, ILobbyDatabaseNode* node) override;
  void OnEvent11() override;
  void OnEvent12() override { menu_text_.clear(); }

 private:
  /// Where the page's menu opens.
  struct Selection {
    std::string category_id;
    std::string game_id;
  };

  /// What the lobby has selected, provided that it is this module.
  static Selection ReadSelection(CLobbyHandle& database, const std::string& module_name);

  CObject FindBrowser() const;
  void BuildMenu();
  /// Hands the menu and the selection to the page.
  void PushMenu();
  /// PushMenu, when the window shows this module's help.
  void RefreshIfShown();
  /// Tells the page the client's build and date.
  void ShowClientVersion();

  CBaseHubGame& game_;
  const HelpMenuTemplates templates_;
  /// The id of the listener, and the mark that this module leaves on the window when it fills it.
  const std::string view_id_;
  Selection selection_;
  std::string menu_text_;                    ///< Empty while it has to be built.
  std::string help_file_;                    ///< The client's help file, as the latest request named it.
  CLobbyHandle* registered_with_ = nullptr;  ///< Null once the view is released.
  CGatedLobbyListener door_;                 ///< What the database calls.
};

}  // namespace vendrel

#pragma once

#include <memory>
#include <string>

#include "core/tags.h"
#include "vendrel/graph_object.h"
#include "vendrel/session.h"

namespace vendrel {

class CBaseHubGame;
class CObject;

/// A web page beside the game. The page says how wide it wants to be, and the window grows by that much, so that the
/// game keeps its size; in full screen the game gets that room. The page can open a pop-up with a second page, and the
/// two can send each other messages. Host thread only.
///
/// The side bar starts only in the lobby, and not in a wide-screen layout. One that has not started hands every page
/// command to the game.
class CSideBar {
 public:
  /// Null when the skin has no "sidebar_browser". The game must outlive the side bar.
  static std::unique_ptr<CSideBar> Create(CBaseHubGame& game);
  explicit CSideBar(CBaseHubGame& game);

  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// The periodic turn: follows the screen mode and the width that the page asked for. Always kNotHandled.
  int Update(const IGraphObject* source, const IQMVar& param);
  /// Creates the browsers, and takes the window as it is now for the game's alone.
  int Reset(const IGraphObject* source, const IQMVar& param);

  /// Widens a window of fixed size again after the host has shrunk it to the game.
  int OnRootResized(const IGraphObject* source, const IQMVar& param);
  /// Notes the size that the player has given a resizable window; for any other it is OnRootResized.
  int RecordGameSize(const IGraphObject* source, const IQMVar& param);

 private:
  static constexpr char kBrowser[] = "sidebar_browser";
  static constexpr char kPopup[] = "sidebar_popup";
  static constexpr char kPopupBrowser[] = "sidebar_popup_browser";

  void Start();
  bool IsHostFullScreen() const;

  // page_address.cpp
  int LoadPage(const IGraphObject* source, const IQMVar& param);
  /// The address that the hub makes of a template, without form data; empty unless it has the answer at once.
  std::string BuildUrl(const std::string& pack_name, const std::string& url_template, const TagValues& values) const;
  std::string GetPlayerName() const;

  // commands.cpp; a command's handler takes its "params".
  int HandleCommand(const IGraphObject* source, const IQMVar& param);
  void RequestWidth(const IQMVar& params);
  void OnGadgetLoaded(const IQMVar& params);
  void SetPopupSize(const IQMVar& params);
  void SetPopupTitle(const IQMVar& params);
  void OpenPopup(const IQMVar& params);
  void OnPopupLoaded(const IQMVar& params);
  void RelayMessage(const IQMVar& params);
  int ClosePopup(const IGraphObject* source, const IQMVar& param);

  // width.cpp
  void EnterFullScreen();
  void LeaveFullScreen();
  void FollowRequestedWidth();
  void ApplyWidth(Size size);
  /// Gives the window its own limits, widened by that much.
  void SetWindowLimits(const CObject& root, int extra_width) const;
  /// The window's size without the side bar.
  Size MeasureGame(const CObject& root) const;
  void AnnounceRootChange() const;
  void WarnOfTournament();
  int OnWindowListChanged(const IGraphObject* source, const IQMVar& param);

  CBaseHubGame& game_;
  const bool root_resizable_;
  const bool animate_;
  const bool in_lobby_;
  bool started_ = false;
  GameMode game_mode_ = GameMode::Offline;  ///< As it was at the start.

  int requested_width_ = 0;  ///< Never negative.
  int applied_width_ = 0;    ///< By how much the window is wider than the game. Full screen leaves it as it is.
  bool full_screen_ = false;

  // The window without the side bar. A limit of negative width is one that the host does not have.
  Size size_limit_;
  Size resize_limit_;
  Size reset_size_;  ///< Zero until the first reset.
  Size game_size_;

  std::string tournament_message_;  ///< What to say in full screen; empty while no tournament is listed.
  bool warning_armed_ = true;       ///< This stay in full screen has not been looked at yet.
  std::string top_window_;
};

}  // namespace vendrel

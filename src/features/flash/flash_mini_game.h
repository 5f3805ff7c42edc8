#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "comm/hub_jackpots.h"
#include "core/var.h"
#include "features/flash/flash_state.h"
#include "host/object.h"
#include "vendrel/events.h"

namespace vendrel {

class CBaseHubGame;
namespace openapi {
class IIncoming;
}

/// The skin object in which the hub game runs its movie.
inline constexpr char kFlashMiniGameName[] = "flash_minigame";

/// The host setting that holds the movies' texts.
inline constexpr char kFlashTexts[] = "flash_texts";
/// The parameter that marks a message box as the movie's, and holds the dialog's id.
inline constexpr char kFlashDialogId[] = "flash_dialog_id";

// Skin objects of the bonus panels.
inline constexpr char kFreeSpinIcon[] = "freespin_bonus_iconbutton";
inline constexpr char kFreeSpinInfoWindow[] = "window_freespin_bonus_info";
inline constexpr char kChipIcon[] = "vennabrixs_bonus_iconbutton";
inline constexpr char kChipBubble[] = "window_vennabrixs_bubble";

/// The module's side of a game that runs as a Flash movie. It loads the movie, calls its functions ("fl...") and takes
/// the calls of its methods ("dl...", see flash_method.h). Host thread only. The movie may call back, or close the
/// module, inside any call into it.
///
/// The game's callbacks, its hub requests and its platform client keep pointers to this object, so it must live for as
/// long as the game ticks.
class CFlashMiniGame {
 public:
  /// Null unless the skin has an object of that name that plays Flash movies. The game must have its session.
  static std::unique_ptr<CFlashMiniGame> Create(CBaseHubGame& game, const std::string& object_name);

  CFlashMiniGame(const CFlashMiniGame&) = delete;
  CFlashMiniGame& operator=(const CFlashMiniGame&) = delete;

  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// The periodic turn: loads the movie, tells it what has changed and repeats an exit that was held back.
  int Update(const IGraphObject* source, const IQMVar& param);

  CBaseHubGame& game() const { return game_; }
  const std::string& object_name() const { return object_name_; }
  /// A handle on the Flash object; empty once the module is closed.
  CObject FlashObject() const;
  FlashState& state() { return state_; }
  CHubJackpots& jackpots() { return jackpots_; }
  /// Whether the movie can take up its session again after the connection was lost.
  bool IsReconnectAllowed() const { return state_.movie.reconnect_allowed; }

  // Calls into the movie. Unless said otherwise they do not wait for it to register.
  /// Calls a function with the entries of a list. Its answer is dropped.
  void CallFlash(const std::string& function, const IQMVar& arguments = EmptyVar());
  void CallSlotLimitsSet();
  void CallSlotLimitsUpdateInfo(const std::string& timer, const std::string& session_balance,
                                const std::string& total_bets, const std::string& total_wins);
  /// Amounts are in minor units; a single-win limit of 0 is none.
  void CallSetSlotAutoplayLimits(std::int64_t loss_limit, std::int64_t single_win_limit, bool stop_on_jackpot);
  void CallExitSlotAutoplayLimitsDlg();
  /// Hands the movie a promotion banner, as soon as it has registered.
  void ShowGamePromoBanner(const IQMVar& arguments);
  /// Tells a registered movie whether it has the focus.
  void SendFocus();

  // Answers on their way into the movie.
  void ForwardPlatformMessage(openapi::IIncoming& incoming);
  void OnTempToken(const IQMVar& answer);
  /// Ignores an error reply.
  void OnGameFeatureSet(openapi::IIncoming& reply);

  // For the movie's methods.
  /// Lets the next movie of any module load at once.
  void OnMovieRegistered();
  /// Leaves for the session's exit module. If the game holds that back, every later turn asks again.
  void Exit();
  /// Shows or hides the cover of the game's info bar. The object kFlashMiniGameName has none.
  void UpdateInfoBarCover();
  void SetFsbSpinCount(int spins_left);
  /// The movie's free-spin window has closed.
  void OnFsbWindowClosed();
  /// The list of texts in capitals, spread over the width of the named text object. Nothing for fewer than two texts.
  std::optional<std::string> AlignInfoBarText(const std::string& text_object, const IQMVar& texts);

 private:
  CFlashMiniGame(CBaseHubGame& game, std::string object_name, const IGraphObject* flash_object);

  // Loading.
  void SetMovieUrl(const std::string& address);
  /// Whether no other module's movie is loading. If so, this one takes the turn.
  bool CanLoadMovie();

  // The turn.
  void UpdateLoad();
  void PushOptions();
  void PushTicker();
  void PushUrlPacks();
  void PushBalance();
  /// Tells the movie when the window of the dialog `id` has gone, and then clears the id.
  void WatchDialog(int& id, const char* window);
  void UpdateFreeSpinPanel();

  void ShowFreeSpinBonusIcon(bool visible, bool blink);
  void ToggleFreeSpinWindow(bool open);

  int OnFlashCall(const IGraphObject* source, const IQMVar& param);
  int OnFlashCallResult(const IGraphObject* source, const IQMVar& param);
  int OnDialogClosed(const IGraphObject* source, const IQMVar& param);
  int OnFsbIconButton(const IGraphObject* source, const IQMVar& param);
  int OnFsbNotificationButton(const IGraphObject* source, const IQMVar& param);
  int CloseFsbInfoWindow(const IGraphObject* source, const IQMVar& param);
  int OnChipIconButton(const IGraphObject* source, const IQMVar& param);
  int CloseChipBubble(const IGraphObject* source, const IQMVar& param);

  CBaseHubGame& game_;
  std::string object_name_;
  /// The movie's host object.
  const CGraphObject flash_object_;
  CHubJackpots jackpots_;
  FlashState state_;
};

}  // namespace vendrel

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/comm_owner.h"
#include "core/shared_data.h"
#include "core/tags.h"
#include "core/var.h"
#include "game/base/callbacks.h"
#include "game/game.h"
#include "game/tracking.h"
#include "host/graph_handle.h"
#include "host/smart_message_box.h"
#include "host/smart_object_registry.h"
#include "vendrel/engine.h"

namespace vendrel {

class CGSPacket;
class CSwitchGameTrigger;

/// Who asks for a custom page.
enum class PageOrigin {
  Module,     ///< The skin, a page or the module itself.
  Forwarded,  ///< A module that could not show the page. The request travels no further.
};

/// What every game needs, whatever it shows: options, sounds, message boxes, the widgets, the platform client, the
/// routing of events and the 50 ms tick. Host thread only.
///
/// Handlers take the event's source, which may be null, and its parameter, and answer kHandled or kNotHandled. Any call
/// that leaves the class may close the module; from then on options give their defaults and the host is not called.
class CBaseGame : public CGame, public ICommOwner, public CCallbackable, public ITagReplacer {
 public:
  ~CBaseGame() override;

  /// Offers the event to the widgets, unless it is nested in another, and then to the game's own handlers.
  /// Event::Create on "ROOT" first makes the widgets. A timer that arrives inside another call from outside waits until
  /// that call's own work is done, so that no tick or timer handler ever runs nested.
  using CGame::OnModuleMessage;
  using CGame::OnObjectEvent;
  using CGame::Start;
  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) final;
  int RouteObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) override;
  /// Starts the music and runs the first tick.
  int Start(const IGraphObject* root, const IQMVar& param) override;
  int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) override;
  /// Answers the commands that all pages share, and ignores an unknown one.
  int OnCommand(const IGraphObject* source, const IQMVar& command) override;

  /// The one answer to whether the module has left, for the game and for what it owns.
  bool HasLeft() { return CGame::HasLeft(); }
  const IEngine* GetEngine() final { return CGame::engine(); }
  CEntryGate& GetEntryGate() final { return CGame::entry_gate(); }
  CSmartObjectRegistry& GetRegistry() final { return registry_; }
  openapi::IPlatform& GetPlatform() final { return *platform_; }
  ITagReplacer& GetTagReplacer() final { return *this; }
  ScreenMode GetScreenMode() final { return screen_mode_; }
  std::string GetServerLanguage() override;

  // Options are host settings. One that exists beats the default even when it is empty or no number.
  std::string GetStringOption(const std::string& name, const std::string& fallback = {});
  std::int64_t GetInt64Option(const std::string& name, std::int64_t fallback) final;
  double GetDoubleOption(const std::string& name, double fallback);

  /// A value that all modules share through the hub; empty when there is none.
  virtual std::string GetValue(const std::string& name, int argument = 0) = 0;
  /// The name of the module with that code; empty when there is none.
  std::string GetModuleName(const std::string& code);
  /// The display name of the module with that code; empty when there is none.
  std::string GetGameName(const std::string& code, bool short_name);
  /// The local path of a client file; empty when the host has none.
  std::string ResolvePath(const std::string& name);

  std::string FormatAmount(std::int64_t amount, AmountStyle style = AmountStyle::Default,
                           const std::string& outer_template = {}) override;
  std::string FormatAmountIn(const std::string& currency, std::int64_t amount, AmountStyle style = AmountStyle::Default,
                             const std::string& outer_template = {}) override;

  int PlaySound(const std::string& name, int previous = kNoSound, int loop = 0, int flags = 0) override;
  /// The sound with which a button handler starts.
  void PlayClickSound();
  /// Passes two values to the host's sound system; -1 with sounds switched off.
  int ControlSound(int first, int second);
  /// Plays a dealer's voice from the chosen set and returns its handle.
  int PlayDealerVoice(const std::string& name, int previous, int flags);
  int GetDealerVoiceSound() const { return dealer_voice_.found; }
  int GetDealerVoiceHandle() const { return dealer_voice_.handle; }
  /// Plays the tracks as background music and returns its handle.
  int PlayMusicTracks(const std::vector<std::string>& tracks);
  /// Plays one track; the empty one stops the music.
  int PlayMusic(const std::string& track);
  /// The track that was last asked for, whether or not it plays.
  std::string GetMusicTrack() const { return music_.track; }
  /// Stops the music, if any plays.
  void StopMusic();

  /// Hands the next queued message to its box. True when that put one on the screen.
  bool ServeMessageBoxQueue();
  void DismissMessageBoxes(const std::string& key, const std::string& value) override;
  void OnDialogShown(const std::string& box_name, const std::string& message_id, int type) override;
  std::string GetMessageTypeForCode(int code) override;
  bool OnServerText(const std::string& dialog_id, const std::string& text) override;
  /// Shows the text in field `first`, filled from the key and value fields after it; a negative count means all.
  void ShowServerDialog(const CGSPacket& packet, int first, int count);
  /// The tags "gamename", "starttime" and "endtime" of server texts.
  std::optional<std::string> ReplaceTag(const std::string& tag) override;

  /// Opens a custom page.
  virtual void OpenPage(const IQMVar& request, PageOrigin origin = PageOrigin::Module);
  /// Opens the help at a page.
  virtual void ShowHelp(const std::string& page_id);
  /// Sends the player to a page of the account module.
  virtual int InviteToModule(const std::string& page, bool offline_form) = 0;
  /// Has the lobby carry out a command; -1 without a hub.
  virtual int SendHubCommand(const IQMVar& command) = 0;
  int ForwardHubCommand(const IQMVar& command) { return SendHubCommand(command); }

  /// Whether the module's window is in the foreground.
  bool IsActive() const { return active_; }
  /// The size that the host's settings gave the window at the start.
  Size GetWindowSize() const { return window_size_; }
  /// Draws the player's eye to the module's window.
  bool RequestAttention(bool urgent);
  /// Switches between the skin's two layouts.
  void ToggleScreenMode();
  /// Sends Event::RootNotice from every "ROOT".
  int NotifyRoot(int value);
  /// The text of the cheat field, which is emptied on request.
  std::string OnCheatEdit(bool clear);

  /// A pseudo-random number below `count`; 0 when there is no choice.
  std::size_t RandomIndex(std::size_t count);
  /// Flags that several features share.
  CSharedData& GetSharedData() { return shared_data_; }
  /// The object's widget, made on first sight; null when it has none.
  CSmartGraphObject* GetSmartObject(const IGraphObject* object, const std::string& component_type);

  virtual int OnPlayRealMoneyButton(const IGraphObject* source, const IQMVar& param);
  virtual int OnOnlineSupportButton(const IGraphObject* source, const IQMVar& param);

 protected:
  /// The engine must outlive the game.
  CBaseGame(const IEngine* engine, const IQMVar& params);

  /// One class's share of the routing, after the widgets. The module is open and the source has a name. An override
  /// ends by calling its base class's.
  virtual int RouteToHandlers(const IGraphObject* source, Event event, const IQMVar& param);
  /// Tells the registry which component types exist.
  virtual void RegisterObjectMakers();
  /// Lists the background music.
  virtual void GetAmbientTracks(std::vector<std::string>& tracks);
  /// The tick. It asks for the next one itself.
  virtual int OnTimer(const IGraphObject* root, const IQMVar& param);
  virtual int OnRootResized(const IGraphObject* root, const IQMVar& param);

  /// Shows the download window, and leaves for the module once the host has all of it.
  void LeaveAfterDownload(const std::string& module, const IQMVar& data, const std::string& extra);
  /// Queues a message for the skin's message box.
  void QueueMessageBox(MessageBoxParams message);

 private:
  /// The parameter to route in place of `param`: pointer events carry "moved" during a drag or a wheel movement.
  const IQMVar& FlagPointerMove(Event event, const IQMVar& param);
  void LoadMessageTypes();
  void SeedRandom();
  /// Steps the game-switch trigger, and leaves when the download is complete.
  void TickSwitchTrigger();
  /// Keeps a timer for the end of the outermost call. Answers kHandled.
  int DeferTimer(const IGraphObject* source, const IQMVar& param);
  /// Delivers the first timer that waits.
  void RunDeferredTimer();
  /// The box that is to show a message with these parameters; null when the skin has none for it.
  ISmartMessageBox* FindMessageBox(const IQMVar& params);
  /// Whether the player has left the named kind of sound on.
  bool IsSwitchedOn(const std::string& name);

  int OnActivate(const IGraphObject* source, const IQMVar& param);
  int OnGameHistoryWindow(const IGraphObject* source, const IQMVar& param);
  int CloseGameHistory(const IGraphObject* source, const IQMVar& param);
  int OnGameHistoryBrowserCommand(const IGraphObject* source, const IQMVar& param);
  int OnHelpWindow(const IGraphObject* source, const IQMVar& param);
  int CloseHelp(const IGraphObject* source, const IQMVar& param);
  int OnHelpBrowserCommand(const IGraphObject* source, const IQMVar& param);
  int OnShellExecButton(const IGraphObject* source, const IQMVar& param);
  int CancelGameDownload(const IGraphObject* source, const IQMVar& param);
  int OnCustomPageButton(const IGraphObject* source, const IQMVar& param);

  struct Routing {
    int depth = 0;  ///< How many events are being handled at once.
    bool pointer_moved = false;
    CQMVar flagged_param;
  };
  /// Where to go when the download is complete.
  struct SwitchTarget {
    std::string module;
    CQMVar data;
    std::string extra;
  };
  struct DealerVoice {
    int found = 0;
    int handle = kNoSound;
  };
  struct Music {
    int handle = kNoSound;
    std::string track;
  };
  /// A timer that arrived inside another call.
  struct DeferredTimer {
    CGraphObject source;
    CQMVar param;
  };
  /// Where the help window stood before it was maximized.
  struct HelpPlacement {
    bool maximized = false;
    Point position;
    Size size;
  };

  Routing routing_;
  SwitchTarget switch_target_;
  DealerVoice dealer_voice_;
  Music music_;
  HelpPlacement help_placement_;
  bool active_ = true;
  ScreenMode screen_mode_ = ScreenMode::Normal;
  Size window_size_;
  std::uint32_t random_state_ = 0;
  std::deque<MessageBoxParams> message_queue_;
  int deferred_ticks_ = 0;                     ///< The tick's own timer, which runs before the others.
  std::deque<DeferredTimer> deferred_timers_;  ///< The other objects' timers, oldest first.
  std::map<int, std::string> message_types_;   ///< By error code.
  CSharedData shared_data_;

  // Destroyed last to first, and each may use those above it until then.
  CSmartObjectRegistry registry_{*this};
  std::unique_ptr<CSwitchGameTrigger> switch_trigger_;
  std::unique_ptr<openapi::IPlatform> platform_;
};

}  // namespace vendrel

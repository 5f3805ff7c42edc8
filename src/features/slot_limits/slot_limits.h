#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/engine_time.h"
#include "core/telling.h"
#include "vendrel/events.h"
#include "vendrel/graph_object.h"

namespace vendrel {

class CBaseHubGame;

/// The dialog in which the player sets the limits. A skin without it has no slot limits.
inline constexpr char kSlotLimitsDialog[] = "window_slotlimitations";
inline constexpr char kSlotLimitsMessageWindow[] = "window_slotlimitations_message";

/// The kinds of message that the slot limits show.
enum class SlotLimitMessage : int {
  None = 0,
  TimeUp = 1,
  LossUsedUp = 2,
  /// The server's or the movie's own text, which may end in a link.
  Text = 3,
  GamblingNotice = 4,
  StakeTooHigh = 5,
  ConfirmSelfExclusion = 6,
  LastMinute = 7,
  LowLoss = 8,
};

/// The limits that a player sets for a real-money slot session: its length, the loss, a periodic notice and a
/// self-exclusion for when a limit stops the session. A Flash game reports its rounds through CheckStake and
/// AddRoundResult; any other game is followed by the balances of slot_limit_balances.h and asks CanBet.
///
/// Amounts are in minor units and may come unchecked from a movie. Host thread only.
class CSlotLimits {
 public:
  /// Null unless this is a real-money slot game whose skin has the dialog.
  static std::unique_ptr<CSlotLimits> Create(CBaseHubGame& game);

  CSlotLimits(const CSlotLimits&) = delete;
  CSlotLimits& operator=(const CSlotLimits&) = delete;

  /// Takes the clicks on the dialog and the message, and watches the limits at every tick.
  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// Shows the server's dialog about a session that has just ended. False for any other dialog.
  bool OnServerMessage(const std::string& dialog_id, const std::string& text);

  /// Whether the player has ever accepted the dialog.
  bool AreLimitsSet() const { return limits_set_; }
  bool WasDialogRequested() const { return dialog_requested_; }
  /// Whether no stake may start just now: the loss is used up, the time is up, or the notice is due.
  bool IsBlocked() const;
  /// Whether a bet may start that changes the balance by this much (a stake is negative), on top of what is reserved.
  /// May show the reason for a refusal. Books nothing.
  bool CanBet(std::int64_t change);
  /// Whether a movie's stake (positive) may start. May show the reason for a refusal. Books nothing.
  bool CheckStake(std::int64_t stake);

  /// Books a change of the balance. A negative one is a stake, and always counts as a bet. A positive one is a win,
  /// which raises what the player may still lose; or, counted as a bet, a stake handed back, of which only as much
  /// counts as the stakes booked so far hold and have taken off the loss limit. The rest of it is logged and ignored.
  void AddRoundResult(std::int64_t amount, bool counted_as_bet);
  /// Notes a change of the balance that a reservation made. It is booked only by SettlePending.
  void AddPending(std::int64_t amount);
  void SettlePending();
  /// Everything booked so far. A money step that fails after it booked puts it back with RestoreBookings, which
  /// allocates nothing and throws nothing; the texts follow when they can.
  struct Bookings;
  Bookings SaveBookings() const;
  void RestoreBookings(const Bookings& saved) noexcept;
  std::int64_t GetTotalBets() const;
  /// Exact only while the player has not lost more than the limit.
  std::int64_t GetTotalWins() const;

  /// Opens the dialog now, or when the message on the screen is closed.
  void RequestSettingsDialog();
  /// Replaces the message on the screen. Only SlotLimitMessage::Text uses `text`. The messages that end the session
  /// follow the request for the self-exclusion, which their callers make.
  void ShowMessage(SlotLimitMessage kind, const std::string& text = {});

 private:
  struct Loss {
    std::int64_t limit = 0;
    std::int64_t remaining = 0;   ///< Never negative.
    std::int64_t pending = 0;     ///< What the open reservations have changed; 0 between rounds.
    std::int64_t bets_total = 0;  ///< The sum of the stakes, each negative. Never above 0.
    /// What the stakes since the limits were accepted took off `remaining`, less what was handed back of them.
    std::int64_t taken_by_stakes = 0;
    bool used_up = false;  ///< Until the tick has told the player.
    bool warned = false;
  };
  /// A stretch of time that is being counted down.
  struct Countdown {
    std::int64_t seconds = 0;  ///< 0 or less when it does not run.
    EngineTime start = 0;

    bool IsRunning() const { return seconds > 0; }
    /// Whole seconds; never negative.
    std::int64_t SecondsLeft(EngineTime now) const;
  };
  struct SessionTime {
    Countdown clock;
    std::int64_t seconds_left = 0;  ///< As of the last tick.
    bool up = false;                ///< Until limits are accepted anew.
    bool message_due = false;
    bool warned = false;
  };
  struct Notice {
    Countdown interval;
    bool due = false;
  };
  struct SelfExclusion {
    bool enabled = false;
    int minutes = 0;
  };
  struct Message {
    SlotLimitMessage kind = SlotLimitMessage::None;
    std::string text;
  };

  explicit CSlotLimits(CBaseHubGame& game);

  // The rules.
  EngineTime Now() const;
  bool IsTimeUp() const;
  bool IsBeyondLossLimit(std::int64_t change, std::int64_t left_after) const;
  /// Shows the warning, and answers true, for the first bet that leaves a fifth of the limit or less.
  bool WarnOfLowLoss(std::int64_t left_after);
  // They book into `loss`, and allocate nothing.
  void SetLossRemaining(Loss& loss, std::int64_t value) const;
  void BookStake(Loss& loss, std::int64_t stake) const;
  /// Answers how much of the amount it ignored.
  std::int64_t BookHandBack(Loss& loss, std::int64_t amount) const;
  int OnTimer(const IGraphObject* source, const IQMVar& param);
  /// Whether the game can be interrupted by a message.
  bool MayInterrupt() const;
  void ReportLossUsedUp();
  void RunSessionClock();
  void RunNoticeClock();
  void ShowWaitingMessages();

  // The dialog and the session's figures.
  void ShowSettingsDialog();
  void SelectComboIndex(const char* name, int index);
  /// The data of the chosen item; -1 without such a combo box.
  int GetComboValue(const char* name);
  /// The typed loss limit, or nothing after telling the player what is wrong with it.
  std::optional<std::int64_t> ReadLossLimit();
  void SendSessionLimits(int minutes);
  /// Asks the platform for the self-exclusion, if the player chose it.
  void SendSelfExclusion();
  /// Tells the texts and the movie the figures; when that runs out of memory, the next tick tells them again.
  void UpdateTexts();
  void DrawTexts();
  int SubmitSettings(const IGraphObject* source, const IQMVar& param);
  int OnPeriodRestrictionToggle(const IGraphObject* source, const IQMVar& param);
  int OnSelfExclusionToggle(const IGraphObject* source, const IQMVar& param);
  int OnSelfExclusionApply(const IGraphObject* source, const IQMVar& param);
  int OnSelfExclusionCancel(const IGraphObject* source, const IQMVar& param);

  // The message.
  std::string FillNoticeTags(const std::string& text) const;
  void CloseMessage();
  void LeaveGame();
  int OnCloseMessageButton(const IGraphObject* source, const IQMVar& param);
  int OnCloseGameButton(const IGraphObject* source, const IQMVar& param);
  int OnLeaveGameButton(const IGraphObject* source, const IQMVar& param);
  int OnMessageLinkClick(const IGraphObject* source, const IQMVar& param);

  CBaseHubGame& game_;
  CDueTelling texts_;
  bool dialog_requested_ = false;
  bool dialog_pending_ = false;  ///< It waits for the message to close.
  bool limits_set_ = false;
  Loss loss_;
  SessionTime time_;
  Notice notice_;
  SelfExclusion self_exclusion_;
  Message message_;        ///< The one on the screen.
  Message saved_message_;  ///< The one that a warning interrupted.
};

struct CSlotLimits::Bookings {
  Loss loss;
};

}  // namespace vendrel

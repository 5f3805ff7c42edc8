#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "comm/balance.h"
#include "comm/hub_balance.h"
#include "core/telling.h"
#include "game/table/regulation_texts.h"
#include "game/table/table_funds.h"
#include "host/graph_handle.h"
#include "vendrel/events.h"

namespace vendrel {

class CBaseHubGame;
class CBringMoneySlider;
class CBringMoneySliderFreespins;
class CGSPacket;
class CHub;
class IGraphObject;
class IQMVar;
struct BringMoneyLayout;

namespace openapi {
class IIncoming;
inline namespace com_qm_casino_platform_italy {
class ItalyTableData;
class ItalyTableMoneyTransactionResponse;
}  // namespace com_qm_casino_platform_italy
}  // namespace openapi

/// The balance of a regulated table session, where the game plays only with what the player has brought to the table.
/// It also runs that session: the bring-money dialog, the regulator's codes, free spins and the choice of money mode.
///
/// The money lies in the hub's balance "table-CODE". Until the server or the movie names a table session there is none:
/// reads give 0 and changes are dropped. Host thread only.
class CTableBalance final : public IBalance {
 public:
  /// The game must have its session, and that and the hub must outlive the object. The platform client keeps handlers
  /// that point here, so it must dispatch nothing once the object is gone.
  CTableBalance(CBaseHubGame& game, const CHub& hub);
  CTableBalance(const CTableBalance&) = delete;
  CTableBalance& operator=(const CTableBalance&) = delete;

  std::int64_t GetBalance() override;
  void Add(std::int64_t delta) override;
  std::string GetCurrency() override { return player_balance_.GetCurrency(); }
  std::int64_t GetSubBalance(const std::string& name) override;
  bool AddSubBalance(const std::string& name, std::int64_t delta) override;
  void Freeze(bool /*on*/) override {}
  void SetBalanceName(const std::string& /*name*/) override {}
  /// False: unlike the player's real-money balance, this one is booked by the game.
  bool IsRealMoney() override { return false; }

  /// Empty while no table session is known.
  const std::string& GetTableSessionCode() const { return table_session_code_; }
  /// The regulator's latest code of the session.
  const std::string& GetAamsCode() const { return aams_code_; }

  /// Takes the classic packets of the table session. True when the packet was consumed.
  bool OnPacket(const CGSPacket& packet);
  /// Takes a movie's call {"method", "args"}. False when the caller is to go on looking for the method. Some methods
  /// keep `movie`, in order to call it back.
  bool HandleGameMethod(const IQMVar& call, const IGraphObject* movie);
  /// Takes the events of the dialog, its sliders and the choice of money mode.
  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// The periodic turn. Always kNotHandled.
  int RedrawTexts(const IGraphObject* source, const IQMVar& param);

 private:
  /// What a message changes of the table session, made in full before any of it is stored. Making it may fail and
  /// changes nothing; storing it cannot fail.
  struct SessionUpdate {
    bool names_code = false;  ///< A code was given, new or not.
    std::optional<std::string> new_code;
    std::shared_ptr<CHubBalance> balance;  ///< The new code's, not yet made in the hub; null for the empty code.
    std::optional<RegulationCodes> codes;
    std::string aams_code;  ///< A copy of the one in `codes`, for storing.
  };

  // The session and its classic packets (table_balance.cpp).
  static std::string HubBalanceName(const std::string& table_session_code);
  /// Switches to the hub balance of that table session; the empty code leaves none.
  void SetTableSessionCode(const std::string& code);
  SessionUpdate PrepareSessionCode(const std::string& code);
  void SetRegulationCodes(const RegulationCodes& codes);
  void PrepareCodes(SessionUpdate& update, const RegulationCodes& codes) const;
  /// What the host and the skin are told of an update once it is stored.
  struct Told {
    bool new_code = false;
    bool names_code = false;
    std::optional<RegulationCodes> codes;
  };
  /// Stores it, and makes the new balance in the hub. Allocates nothing.
  void Store(SessionUpdate& update);
  /// The telling of the update, made before it is stored; it reads the code and the balance as they stand then.
  CTellingQueue::Telling TellingOf(const SessionUpdate& update);
  void Tell(const Told& told);
  /// Stores the update and tells of it; the telling is made first.
  void StoreAndTell(SessionUpdate& update);
  /// Opens the dialog by itself, at most once, when the player arrives at a table with no money on it.
  void AskOnFirstData();
  void OnTableSessionPacket(const CGSPacket& packet);
  void OnMoneyBroughtPacket(const CGSPacket& packet);

  // The methods of a movie, given their arguments (game_methods.cpp).
  void OnSetTableSessionCode(const IQMVar& args);
  void OnSetRegulationCodes(const IQMVar& args);
  void OnSetTableBalance(const IQMVar& args);
  void OnSetMoneyBrought(const IQMVar& args);
  void OnShowBringMoneyDialog(const IQMVar& args);
  void OnShowBringMoneyResult(const IQMVar& args);
  void OnShowMoneyModeSelection(const IQMVar& args);

  // The dialog (bring_money_dialog.cpp).
  /// Opens, renews or closes the dialog. It does not open when nothing more can be brought.
  void ShowBringMoneyDialog(bool show);
  /// Draws what ShowBringMoneyDialog shows in that layout; `opens` when the dialog was closed before.
  void DrawBringMoneyDialog(bool show, bool opens, const BringMoneyLayout& layout);
  /// Closes a dialog that is not whole, as when memory ran out in the middle of drawing it, and drops its sliders.
  void CloseHalfDrawnDialog();
  /// Whether there is anything to bring; when not, tells the player why.
  bool CheckCanBring(std::int64_t balance);
  void MakeSliders(const BringMoneyLayout& layout);
  /// The money that the player can bring from; may be negative.
  std::int64_t GetDialogBalance();
  /// Brings the dialog's amounts and the ranges of its sliders up to date.
  void UpdateTexts();
  /// When the two sliders together pass the limit, pulls back the one that the player did not move.
  void CoupleSliders(CBringMoneySlider& money, CBringMoneySliderFreespins& spins);
  /// The money that OK is to send; nothing when the field's text is no amount.
  std::optional<std::int64_t> ReadChosenMoney();
  int ReadChosenSpins() const;
  void EnableDialogButtons(bool enabled);
  void ShowLimitReached();
  int OnOpenBringMoney(const IGraphObject* source, const IQMVar& param);
  int OnBringMoneyOk(const IGraphObject* source, const IQMVar& param);
  int OnCloseBringMoney(const IGraphObject* source, const IQMVar& param);

  // Transfers through the platform (transfers.cpp).
  void SubscribeToPlatform();
  void OnTableSessionReady(openapi::IIncoming& incoming);
  void OnMoneyTransaction(openapi::IIncoming& incoming);
  SessionUpdate PrepareTableData(const openapi::ItalyTableData& data);
  void RequestTransfer(std::int64_t money, int spins);
  void OnTransferReply(openapi::IIncoming& incoming, std::int64_t money, int spins);
  void CompleteTransfer(const openapi::ItalyTableMoneyTransactionResponse& response, std::int64_t money, int spins);
  void ShowTransferConfirmation(const std::string& rop_code);
  void ShowLowBalance();

  // Free spins, the fun bonus and the money mode (bonuses.cpp).
  void RequestBonuses();
  void OnBonusesByContext(openapi::IIncoming& incoming);
  void OnTableFreeSpins(int count);
  void RequestFreeSpinConfiguration();
  void OnFreeSpinConfiguration(openapi::IIncoming& incoming);
  /// Lets the player choose the money mode, or settles it when there is nothing to choose.
  void DecideMoneyMode(bool has_fun_bonus, bool has_spins);
  int OnMoneyModeButton(const IGraphObject* source, const IQMVar& param);
  /// Stores the mode with the session and applies it.
  void ChooseMoneyMode(MoneyMode mode);
  void ApplyMoneyMode();

  CBaseHubGame& game_;
  const CHub& hub_;
  IBalance& player_balance_;

  std::string table_session_code_;
  std::string aams_code_;
  /// Null while there is no table session code. Shared, so that a call to the hub holds it while a movie call that
  /// the hub lets in meanwhile names another code.
  std::shared_ptr<IBalance> session_balance_;
  TableFunds funds_;
  /// What was stored and is still to be told, in order; the periodic turn tells it again.
  CTellingQueue tellings_;

  bool ask_on_first_data_ = true;
  /// After a broken game the next transaction notification says how many free spins were brought.
  bool restore_free_spins_ = false;
  /// The movie has made a transfer, whose confirmation waits for the movie's next regulation codes.
  bool transfer_result_pending_ = false;
  /// The movie that last called one of the methods that name it; empty before.
  CGraphObject movie_;

  // Each opening replaces the sliders. A caller holds its own reference, as the host may reopen the dialog meanwhile.
  std::shared_ptr<CBringMoneySlider> money_slider_;
  std::shared_ptr<CBringMoneySliderFreespins> spins_slider_;
  /// The dialog is open, and its latest opening drew it whole: only then does its OK send what it shows.
  bool dialog_whole_ = false;
  /// The dialog is being drawn: its OK, clicked from inside one of the drawing's calls out, does nothing.
  bool drawing_dialog_ = false;
  /// The balance and the total brought that the dialog's texts hold.
  std::optional<std::pair<std::int64_t, std::int64_t>> shown_amounts_;
};

}  // namespace vendrel

/*
 * Passes balance calls on to the hub balance of the current table session, and switches that
 * balance as packets or movie calls name another session. A change goes through three stages: it
 * is prepared in full, together with the telling that will announce it, then stored, then told to
 * the host and the skin. Preparing can fail and storing cannot, so a failure leaves the old
 * session intact. Tellings still waiting are taken up again by the periodic RedrawTexts, and so
 * must read the state as it is when they run.
 */
#include "game/table/table_balance.h"

#include "comm/hub.h"
#include "comm/hub_balance.h"
#include "comm/hub_session.h"
#include "comm/packet_ids.h"
#include "game/balance/reserve_balance.h"
#include "game/hub/hub_game.h"
#include "game/routing.h"
#include "game/table/bring_money_sliders.h"
#include "game/table/regulation_texts.h"
#include "host/object_group.h"

namespace vendrel {
namespace {

constexpr std::int64_t kDefaultBringLimit = 1000'00;

// The sub ids of PacketId::TableMoneyBrought.
constexpr int kTransferDone = 0;
constexpr int kTransferLowBalance = 108;

/// Both packets carry the three codes in a row.
RegulationCodes ReadRegulationCodes(const CGSPacket& packet, int first_field) {
  return {packet.GetField(first_field), packet.GetField(first_field + 1), packet.GetField(first_field + 2)};
}

bool TakesEvent(const std::shared_ptr<CSliderObject>& slider, const IGraphObject* source, Event event,
                const IQMVar& param) {
  return slider && slider->OnObjectEvent(source, event, param) != kNotHandled;
}

}  // namespace

CTableBalance::CTableBalance(CBaseHubGame& game, const CHub& hub)
    : game_(game),
      hub_(hub),
      player_balance_(game.GetSession().GetPlayer().GetBalance()),
      tellings_(&game, "the table session") {
  funds_.limit = game_.GetInt64Option("bringmoney_limit", kDefaultBringLimit);
  CObjectLN(game_, "tablebalance").SetVisible(true);
  // The code is already empty, so nothing is stored, but the telling still hides the bring-money
  // button.
  SetTableSessionCode({});

  CHubSession& session = game_.GetSession();
  if (session.GetFlag(kBrokenGameFlag)) {
    // Reading has lowered the flag, and the game still needs it.
    session.SetFlag(kBrokenGameFlag);
    // A game being resumed must not open the dialog by itself.
    ask_on_first_data_ = false;
    restore_free_spins_ = true;
  }
  // Comes last, so that the limit and the flags are set before the platform can reach a handler.
  SubscribeToPlatform();
}

std::int64_t CTableBalance::GetBalance() {
  const std::shared_ptr<IBalance> balance = session_balance_;
  return balance ? balance->GetBalance() : 0;
}

void CTableBalance::Add(std::int64_t delta) {
  if (const std::shared_ptr<IBalance> balance = session_balance_) balance->Add(delta);
}

std::int64_t CTableBalance::GetSubBalance(const std::string& name) {
  const std::shared_ptr<IBalance> balance = session_balance_;
  return balance ? balance->GetSubBalance(name) : 0;
}

bool CTableBalance::AddSubBalance(const std::string& name, std::int64_t delta) {
  const std::shared_ptr<IBalance> balance = session_balance_;
  return balance && balance->AddSubBalance(name, delta);
}

std::string CTableBalance::HubBalanceName(const std::string& table_session_code) {
  return "table-" + table_session_code;
}

void CTableBalance::SetTableSessionCode(const std::string& code) {
  SessionUpdate update = PrepareSessionCode(code);
  StoreAndTell(update);
}

CTableBalance::SessionUpdate CTableBalance::PrepareSessionCode(const std::string& code) {
  SessionUpdate update{.names_code = true};
  // The same code again keeps the present balance object and does not open it anew. The update
  // then only refreshes the button.
  if (code == table_session_code_) return update;
  update.new_code = code;
  if (!code.empty()) {
    // Built here because allocating may fail. The hub learns of it only when Store opens it.
    update.balance =
        std::make_shared<CHubBalance>(CHubBalance::Unopened{}, hub_, game_.GetSession().GetPlayer().GetPlayerCode(),
                                      GetCurrency(), HubBalanceName(code), /*real_money=*/false);
  }
  return update;
}

void CTableBalance::SetRegulationCodes(const RegulationCodes& codes) {
  SessionUpdate update;
  PrepareCodes(update, codes);
  StoreAndTell(update);
}

void CTableBalance::PrepareCodes(SessionUpdate& update, const RegulationCodes& codes) const {
  update.codes = codes;
  update.aams_code = codes.aams_code;
}

void CTableBalance::Store(SessionUpdate& update) {
  if (update.new_code) {
    // Swapping allocates nothing, and the old code goes away with the update.
    table_session_code_.swap(*update.new_code);
    // Opened before it becomes the session's balance, so that no reader meets an unopened one.
    if (update.balance) update.balance->Open();
    // For the empty code this moves a null pointer in, which ends the old balance's use here.
    session_balance_ = std::move(update.balance);
  }
  if (update.codes) aams_code_.swap(update.aams_code);
}

CTellingQueue::Telling CTableBalance::TellingOf(const SessionUpdate& update) {
  // The closure owns copies, because it may run long after the update is gone.
  return [this, told = Told{update.new_code.has_value(), update.names_code, update.codes}] { Tell(told); };
}

void CTableBalance::StoreAndTell(SessionUpdate& update) {
  // Must precede Store: if memory runs out here, nothing has changed yet, and no stored change is
  // left without its telling.
  CTellingQueue::Ready ready = tellings_.Prepare({TellingOf(update)});
  Store(update);
  tellings_.Tell(std::move(ready));
}

void CTableBalance::Tell(const Told& told) {
  // Files the hub session's id under the table session's code. The code is read now, so a delayed
  // telling files the latest one.
  if (told.new_code && session_balance_) {
    if (const CEngine engine{game_}) {
      engine->GetSetting("tablebalancesessionmap")
          .GetOrCreateChild(table_session_code_.c_str())
          .SetString(game_.GetSession().GetSessionId());
    }
  }
  if (told.names_code) CObjectLN(game_, "button_bringmoney").SetVisible(session_balance_ != nullptr);
  if (told.codes) ShowRegulationTexts(game_, *told.codes);
}

// It counts as asked once the dialog has opened whole, so that a telling that ran out of memory on the way asks again.
void CTableBalance::AskOnFirstData() {
  // Without a session the question stays open for a later packet. Once there is one, the flag
  // falls even if the table already holds money, so running out later does not open the dialog.
  if (!ask_on_first_data_ || !session_balance_) return;
  if (game_.GetGameBalance()->GetBalance() == 0) ShowBringMoneyDialog(true);
  ask_on_first_data_ = false;
}

bool CTableBalance::OnPacket(const CGSPacket& packet) {
  const PacketId id = GetPacketId(packet);
  // These two packets only settle the question and are still left for others to handle.
  if (id == PacketId::BrokenGame || id == PacketId::GameLogin) ask_on_first_data_ = false;
  if (id != PacketId::TableSession && id != PacketId::TableMoneyBrought) return false;
  // In platform mode the session's news comes through the platform's handlers, so the classic
  // packets are not consumed.
  if (IsPlatformMode(game_.GetHubServices())) return false;

  if (id == PacketId::TableSession) {
    OnTableSessionPacket(packet);
  } else {
    OnMoneyBroughtPacket(packet);
  }
  return true;
}

void CTableBalance::OnTableSessionPacket(const CGSPacket& packet) {
  constexpr int kSessionCodeField = 2;
  constexpr int kCodesField = 3;
  constexpr int kBroughtField = 6;

  SessionUpdate update = PrepareSessionCode(packet.GetField(kSessionCodeField));
  PrepareCodes(update, ReadRegulationCodes(packet, kCodesField));
  // The total is the seventh field and optional. A packet of six fields leaves the stored total
  // alone.
  const bool reports_brought = packet.GetFieldCount() > kBroughtField;
  const std::int64_t brought = reports_brought ? StringToInt64(packet.GetField(kBroughtField)) : 0;
  // The question comes after the update's own telling, so the button and the codes are up to date
  // when the dialog opens.
  CTellingQueue::Ready ready = tellings_.Prepare({TellingOf(update), [this] { AskOnFirstData(); }});
  Store(update);
  if (reports_brought) funds_.money_brought = brought;
  tellings_.Tell(std::move(ready));
}

void CTableBalance::OnMoneyBroughtPacket(const CGSPacket& packet) {
  constexpr int kCodesField = 2;
  constexpr int kBroughtField = 5;

  if (packet.GetSubId() == kTransferDone) {
    SessionUpdate update;
    PrepareCodes(update, ReadRegulationCodes(packet, kCodesField));
    const std::int64_t brought = StringToInt64(packet.GetField(kBroughtField));
    // Told in this order: the new codes, the closing of the dialog, then the confirmation. The
    // code is copied into the closure because the update ends with this call.
    CTellingQueue::Ready ready =
        tellings_.Prepare({TellingOf(update), [this] { ShowBringMoneyDialog(false); },
                           [this, rop_code = update.codes->rop_code] { ShowTransferConfirmation(rop_code); }});
    Store(update);
    // Set before telling, so that whatever the tellings draw already counts this transfer.
    funds_.money_brought = brought;
    tellings_.Tell(std::move(ready));
    return;
  }
  if (packet.GetSubId() == kTransferLowBalance) {
    ShowLowBalance();
  } else {
    game_.OnPacket(packet);
  }
  // The transfer did not go through and the dialog was not closed here, so its buttons work again
  // for another try.
  EnableDialogButtons(true);
}

int CTableBalance::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CTableBalance> kRoutes[] = {
      {Event::Click, "button_bringmoney", &CTableBalance::OnOpenBringMoney},
      {Event::Click, "button_bringmoney_ok", &CTableBalance::OnBringMoneyOk},
      {Event::Click, "button_bringmoney_close", &CTableBalance::OnCloseBringMoney},
      {Event::Click, "button_bringmoney_real", &CTableBalance::OnMoneyModeButton},
      {Event::Click, "button_bringmoney_fun", &CTableBalance::OnMoneyModeButton},
      {Event::Click, "button_bringmoney_fs", &CTableBalance::OnMoneyModeButton},
      {Event::Click, "button_bringmoney_fun_fs", &CTableBalance::OnMoneyModeButton},
      {Event::Click, "button_bringmoney_choose_mode_close", &CTableBalance::OnMoneyModeButton},
  };
  // The sliders come first, and an event that one of them takes does not reach the routes. A
  // slider that does not exist takes nothing.
  if (TakesEvent(money_slider_, source, event, param) || TakesEvent(spins_slider_, source, event, param)) {
    return kHandled;
  }
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

int CTableBalance::RedrawTexts(const IGraphObject* /*source*/, const IQMVar& /*param*/) {
  // Waiting tellings go first, so that UpdateTexts draws after they have run.
  tellings_.TellWaiting();
  UpdateTexts();
  return kNotHandled;
}

}  // namespace vendrel

// The table session and its money transfers on the platform protocol.

#include <algorithm>

#include "comm/hub_balance.h"
#include "comm/hub_session.h"
#include "comm/openapi/messages/bonus.h"
#include "comm/openapi/messages/game.h"
#include "comm/openapi/messages/italy.h"
#include "comm/openapi/platform.h"
#include "core/time_text.h"
#include "core/web.h"
#include "game/base/object_helpers.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "game/table/regulation_texts.h"
#include "game/table/table_balance.h"

namespace vendrel {
namespace {

/// Tells the free-spin listeners that the spins were brought to a table.
constexpr int kSpinsBrought = 1;

/// The session's totals, which two messages report alike.
struct Totals {
  std::int64_t money_brought = 0;
  std::int64_t spins_brought = 0;

  template <typename Message>
  static Totals Of(const Message& message) {
    return {openapi::BigDecimalToCents(message.GetTotalTransferAmount()), message.GetTotalTransferFSBsAmount()};
  }
  void StoreIn(TableFunds& funds) const {
    funds.money_brought = money_brought;
    funds.spins_brought = spins_brought;
  }
};

}  // namespace

void CTableBalance::SubscribeToPlatform() {
  openapi::IPlatform& platform = game_.GetPlatform();
  const auto subscribe = [&](std::string_view type_name, void (CTableBalance::*handler)(openapi::IIncoming&)) {
    platform.Subscribe(type_name, [this, handler](openapi::IIncoming& incoming) { (this->*handler)(incoming); });
  };
  subscribe(openapi::ItalyTableSessionReadyNotification::kTypeName, &CTableBalance::OnTableSessionReady);
  subscribe(openapi::ItalyTableMoneyTransactionNotification::kTypeName, &CTableBalance::OnMoneyTransaction);
  subscribe(openapi::GetBonusesByContextResponse::kTypeName, &CTableBalance::OnBonusesByContext);
  platform.AddTableFreeSpinsListener([this](int count) { OnTableFreeSpins(count); });
}

// Each message is read and made ready in full before the first of its books is stored, and told of afterwards.

void CTableBalance::OnTableSessionReady(openapi::IIncoming& incoming) {
  const auto* ready = dynamic_cast<const openapi::ItalyTableSessionReadyNotification*>(&incoming.GetMessage());
  if (!ready) return;
  const Totals totals = Totals::Of(*ready);
  SessionUpdate update = PrepareTableData(ready->GetTableData());
  CTellingQueue::Ready told = tellings_.Prepare({TellingOf(update), [this] { AskOnFirstData(); }});
  totals.StoreIn(funds_);
  Store(update);
  tellings_.Tell(std::move(told));
}

// SetHubBalance makes all it needs before it changes the hub's balance, and stores it whole.
void CTableBalance::OnMoneyTransaction(openapi::IIncoming& incoming) {
  const auto* report = dynamic_cast<const openapi::ItalyTableMoneyTransactionNotification*>(&incoming.GetMessage());
  if (!report) return;
  const openapi::ItalyTableData& data = report->GetTableData();
  const std::string balance_name = HubBalanceName(data.GetTableSessionCode());
  const std::int64_t balance = openapi::BigDecimalToCents(report->GetBalance());
  SessionUpdate update = PrepareTableData(data);
  const bool restores_spins = report->HasFreeSpinsCount() && restore_free_spins_;
  const int spins = report->GetFreeSpinsCount();
  CTellingQueue::Ready told = tellings_.Prepare({TellingOf(update), [this] { AskOnFirstData(); },
                                                 [this, restores_spins, spins] {
                                                   if (restores_spins) {
                                                     game_.GetPlatform().NotifyFreeSpinsListeners(spins, kSpinsBrought);
                                                   }
                                                 }});

  SetHubBalance(game_, balance_name, balance);
  Store(update);
  if (restores_spins) {
    restore_free_spins_ = false;
    funds_.spins_brought = spins;
  }
  tellings_.Tell(std::move(told));
}

CTableBalance::SessionUpdate CTableBalance::PrepareTableData(const openapi::ItalyTableData& data) {
  SessionUpdate update;
  if (data.HasTableSessionCode()) update = PrepareSessionCode(data.GetTableSessionCode());
  std::string date = data.HasRopDate() ? FormatUtcTime("%Y-%m-%d", data.GetRopDate().Get()) : "";
  PrepareCodes(update, {data.GetAamsCode(), data.GetRopCode(), std::move(date)});
  return update;
}

void CTableBalance::RequestTransfer(std::int64_t money, int spins) {
  openapi::ItalyTableMoneyTransactionRequest request;
  request.SetWindowId(game_.GetSession().GetSessionId());
  openapi::SetBigDecimalFromCents(*request.MutableAmount(), money);
  request.SetFreeSpinsCount(spins);
  game_.GetPlatform().Send(request,
                           [this, money, spins](openapi::IIncoming& reply) { OnTransferReply(reply, money, spins); });
}

void CTableBalance::OnTransferReply(openapi::IIncoming& incoming, std::int64_t money, int spins) {
  const openapi::CMessage& reply = incoming.GetMessage();
  if (const auto* response = dynamic_cast<const openapi::ItalyTableMoneyTransactionResponse*>(&reply)) {
    CompleteTransfer(*response, money, spins);
    return;
  }
  const auto* low_balance = dynamic_cast<const openapi::LowBalanceError*>(&reply);
  if (low_balance && low_balance->GetCustomMessage().empty()) {
    ShowLowBalance();
  } else {
    game_.GetPlatform().HandleError(reply, openapi::kSystemErrorCode);
  }
  EnableDialogButtons(true);
}

// A movie is handed the spins it was brought, which leaves only the rest to offer; without one, the next report of the
// spins says what is left. The dialog closes and the movie hears of the transfer while the spins that were offered
// still stand, as the order of those effects is fixed; what is left is stored however the telling ends, and what it
// could not tell goes out at the next turn.
void CTableBalance::CompleteTransfer(const openapi::ItalyTableMoneyTransactionResponse& response, std::int64_t money,
                                     int spins) {
  const Totals totals = Totals::Of(response);
  SessionUpdate update = PrepareTableData(response.GetTableData());
  CTellingQueue::Ready told = tellings_.Prepare({
      [this, spins] { game_.GetPlatform().NotifyFreeSpinsListeners(spins, kSpinsBrought); },
      TellingOf(update),
      [this] { AskOnFirstData(); },
      [this] { ShowBringMoneyDialog(false); },
      [this, rop_code = response.GetTableData().GetRopCode()] { ShowTransferConfirmation(rop_code); },
      [this, money, spins] {
        if (!movie_) return;
        CQMVar result;
        CallFlashFunction(movie_, "flBringMoney", VarList({money, spins}), result);
      },
  });
  totals.StoreIn(funds_);
  Store(update);

  const auto store_spins_left = [this] {
    if (movie_) funds_.spins_available = std::max<std::int64_t>(funds_.spins_granted - funds_.spins_brought, 0);
  };
  try {
    tellings_.Tell(std::move(told));
  } catch (...) {
    store_spins_left();
    throw;
  }
  store_spins_left();
}

void CTableBalance::ShowTransferConfirmation(const std::string& rop_code) {
  // The message is HTML, and a skin may show it in capitals, which would falsify the code.
  game_.ShowErrorMessageText(kTransferConfirmation,
                             "<span style=\"text-transform:none;\">" + EscapeXmlEntities(rop_code) + "</span>");
}

void CTableBalance::ShowLowBalance() {
  game_.ShowErrorMessageText(kErrorTransferLowBalance);
}

}  // namespace vendrel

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

/// Takes over the session's totals, which two messages report alike.
template <typename Message>
void TakeTotals(TableFunds& funds, const Message& message) {
  funds.money_brought = openapi::BigDecimalToCents(message.GetTotalTransferAmount());
  funds.spins_brought = message.GetTotalTransferFSBsAmount();
}

}  // namespace

void CTableBalance::SubscribeToPlatform() {
  openapi::IPlatform& platform = game_.GetPlatform();
  const auto subscribe = [&](std::string_view type_name, void (CTableBalance::*handler)(openapi::IIncoming&)) {
    platform.Subscribe(type_name, [this, handler](openapi::IIncoming& incoming) {
      if (!game_.IsClosed()) (this->*handler)(incoming);
    });
  };
  subscribe(openapi::ItalyTableSessionReadyNotification::kTypeName, &CTableBalance::OnTableSessionReady);
  subscribe(openapi::ItalyTableMoneyTransactionNotification::kTypeName, &CTableBalance::OnMoneyTransaction);
  subscribe(openapi::GetBonusesByContextResponse::kTypeName, &CTableBalance::OnBonusesByContext);
  platform.AddTableFreeSpinsListener([this](int count) { OnTableFreeSpins(count); });
}

void CTableBalance::OnTableSessionReady(openapi::IIncoming& incoming) {
  const auto* ready = dynamic_cast<const openapi::ItalyTableSessionReadyNotification*>(&incoming.GetMessage());
  if (!ready) return;
  TakeTotals(funds_, *ready);
  ApplyTableData(ready->GetTableData());
}

void CTableBalance::OnMoneyTransaction(openapi::IIncoming& incoming) {
  const auto* report = dynamic_cast<const openapi::ItalyTableMoneyTransactionNotification*>(&incoming.GetMessage());
  if (!report) return;
  const openapi::ItalyTableData& data = report->GetTableData();
  SetHubBalance(game_, HubBalanceName(data.GetTableSessionCode()), openapi::BigDecimalToCents(report->GetBalance()));
  ApplyTableData(data);

  if (report->HasFreeSpinsCount() && std::exchange(restore_free_spins_, false)) {
    funds_.spins_brought = report->GetFreeSpinsCount();
    game_.GetPlatform().NotifyFreeSpinsListeners(report->GetFreeSpinsCount(), kSpinsBrought);
  }
}

void CTableBalance::ApplyTableData(const openapi::ItalyTableData& data) {
  if (data.HasTableSessionCode()) SetTableSessionCode(data.GetTableSessionCode());
  const std::string date = data.HasRopDate() ? FormatUtcTime("%Y-%m-%d", data.GetRopDate().Get()) : "";
  SetRegulationCodes({data.GetAamsCode(), data.GetRopCode(), date});
  AskOnFirstData();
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

void CTableBalance::CompleteTransfer(const openapi::ItalyTableMoneyTransactionResponse& response, std::int64_t money,
                                     int spins) {
  TakeTotals(funds_, response);
  game_.GetPlatform().NotifyFreeSpinsListeners(spins, kSpinsBrought);
  ApplyTableData(response.GetTableData());
  ShowBringMoneyDialog(false);
  ShowTransferConfirmation(response.GetTableData().GetRopCode());

  if (!movie_) return;
  CQMVar result;
  CallFlashFunction(movie_, "flBringMoney", VarList({money, spins}), result);
  funds_.spins_available = std::max<std::int64_t>(funds_.spins_granted - funds_.spins_brought, 0);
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

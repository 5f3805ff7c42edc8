// The table balance's methods for a Flash movie that talks to the game server itself.

#include <cstdint>
#include <string_view>

#include "core/numbers.h"
#include "game/hub/hub_game.h"
#include "game/table/regulation_texts.h"
#include "game/table/table_balance.h"

namespace vendrel {

// Looks the method's name up in the table and runs the first match with the call's arguments. An
// unknown name changes nothing and gives false.
bool CTableBalance::HandleGameMethod(const IQMVar& call, const IGraphObject* movie) {
  struct Method {
    std::string_view name;
    void (CTableBalance::*run)(const IQMVar& args);
    bool records_movie;
    // When false, the caller goes on looking although the method has already run here.
    bool ends_lookup;
  };
  static constexpr Method kMethods[] = {
      {"dlSetTableSessionCode", &CTableBalance::OnSetTableSessionCode, true, true},
      {"dlSetItalianRegulationCodes", &CTableBalance::OnSetRegulationCodes, true, true},
      {"dlSetTableBalance", &CTableBalance::OnSetTableBalance, false, true},
      {"dlSetTotalMoneyBroughtToTable", &CTableBalance::OnSetMoneyBrought, false, true},
      {"dlShowBringMoneyDialog", &CTableBalance::OnShowBringMoneyDialog, true, true},
      {"dlShowBringMoneyResult", &CTableBalance::OnShowBringMoneyResult, false, true},
      {"dlShowMoneyModeSelection", &CTableBalance::OnShowMoneyModeSelection, true, false},
  };
  const std::string_view name = call.FindChild("method").GetString();
  for (const Method& method : kMethods) {
    if (method.name != name) continue;
    // Stored before the method runs, so that whatever it starts can already call this movie back.
    if (method.records_movie) movie_ = CGraphObject(game_, movie);
    (this->*method.run)(call.FindChild("args"));
    return method.ends_lookup;
  }
  return false;
}

void CTableBalance::OnSetTableSessionCode(const IQMVar& args) {
  SetTableSessionCode(VarToExactText(args.FindChildAt(0)));
}

void CTableBalance::OnSetRegulationCodes(const IQMVar& args) {
  const RegulationCodes codes = {VarToExactText(args.FindChildAt(0)), VarToExactText(args.FindChildAt(1)),
                                 VarToExactText(args.FindChildAt(2))};
  SetRegulationCodes(codes);
  // OnShowBringMoneyResult raises the flag, and the codes that follow supply the confirmation's
  // code. The flag is lowered before the confirmation shows, so one transfer is confirmed once
  // even if more codes arrive.
  if (std::exchange(transfer_result_pending_, false)) ShowTransferConfirmation(codes.rop_code);
}

// The movie names the amount, and that can lie further from the balance than one change holds.
void CTableBalance::OnSetTableBalance(const IQMVar& args) {
  // Add takes only differences, so the named balance is reached from the present one: going from
  // 500 to 200 adds -300 in all.
  AddInSteps(GetBalance(), args.FindChildAt(0).GetInt64(), [this](std::int64_t step) {
    Add(step);
    return true;
  });
}

void CTableBalance::OnSetMoneyBrought(const IQMVar& args) {
  // The movie gives the total, which replaces the old one and is not added to it.
  funds_.money_brought = args.FindChildAt(0).GetInt64();
}

void CTableBalance::OnShowBringMoneyDialog(const IQMVar& /*args*/) {
  ShowBringMoneyDialog(true);
}

void CTableBalance::OnShowBringMoneyResult(const IQMVar& args) {
  // Any value but 0 means that the transfer succeeded. On 0 the dialog stays as it is, and the
  // player sees a message only if the movie gave a reason.
  if (args.FindChildAt(0).GetInt() != 0) {
    ShowBringMoneyDialog(false);
    transfer_result_pending_ = true;
  } else if (const std::string reason = VarToExactText(args.FindChildAt(1)); !reason.empty()) {
    game_.ShowMessageBox(reason, EmptyVar());
  }
}

void CTableBalance::OnShowMoneyModeSelection(const IQMVar& /*args*/) {
  RequestBonuses();
}

}  // namespace vendrel

#include "game/deposit/quick_deposit.h"

#include "comm/hub_session.h"
#include "core/numbers.h"
#include "game/hub/hub_game.h"
#include "game/routing.h"
#include "host/skin_values.h"
#include "host/widgets/menus/menu.h"

namespace vendrel {
namespace {

constexpr char kSettings[] = "quickdeposit";
constexpr char kButton[] = "button_quickdeposit";
constexpr char kMenu[] = "vendrel_menu";

bool IsOn(const IQMVar& settings, const char* key) {
  return settings.FindChild(key).GetInt() != 0;
}

/// Sets a switch, and answers whether that changed it.
bool Switch(IQMVar& settings, const char* key, bool on) {
  const bool changed = IsOn(settings, key) != on;
  settings.GetOrCreateChild(key).SetInt(on ? 1 : 0);
  return changed;
}

void RequestWindow(IQMVar& settings) {
  Switch(settings, "show", true);
}

/// Notes how the balance stands to the alert threshold, and answers whether the alert is to show. The window opens by
/// itself only once; the marks for that are in the host's tree, so that they hold for every module.
bool WatchThreshold(IQMVar& settings, std::int64_t balance) {
  const bool at_login = !IsOn(settings, "login_balance_handled");
  if (at_login) Switch(settings, "login_balance_handled", true);

  const std::int64_t threshold = settings.FindChild("threshold").GetInt64();
  if (!IsOn(settings, "show_button") || threshold <= 0) return false;
  const bool below = balance < threshold;
  const bool crossed = Switch(settings, "balance_below_threshold", below);
  if (!below) return false;

  const bool open =
      at_login ? IsOn(settings, "open_window_on_login") : crossed && IsOn(settings, "open_window_on_change");
  if (open && !IsOn(settings, "auto_open_done")) {
    Switch(settings, "auto_open_done", true);
    RequestWindow(settings);
  }
  return IsOn(settings, "show_button_in_alert_mode");
}

}  // namespace

CQuickDeposit::CQuickDeposit(CBaseHubGame& game)
    : game_(game),
      buttons_(game, kButton, CObjects::kKeepNoEngine),
      alerts_(game, "quickdeposit_alert", CObjects::kKeepNoEngine),
      balance_texts_(game, "balance", CObjects::kKeepNoEngine) {
  Update(nullptr, EmptyVar());
}

int CQuickDeposit::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CQuickDeposit> kRoutes[] = {
      {Event::Click, kButton, &CQuickDeposit::OnClick},
      {Event::Click, "button_vendrel", &CQuickDeposit::OpenVendrelMenu},
  };
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

int CQuickDeposit::Update(const IGraphObject*, const IQMVar&) {
  const CEngine engine(game_);
  if (!engine || (buttons_.empty() && balance_texts_.empty())) return kNotHandled;
  const std::int64_t balance = GetBalance();
  const std::int64_t low_mark = engine.GetSetting(kSettings).FindChild("threshold_lowbalance").GetInt64();
  ColorBalanceTexts(low_mark > 0 && balance < low_mark);
  if (buttons_.empty()) return kNotHandled;

  IQMVar& settings = engine->GetSetting(kSettings);
  const bool alert = IsOn(settings, "conf_received") && game_.IsBalanceReceived() && WatchThreshold(settings, balance);
  buttons_.SetVisible(IsOn(settings, "show_button"));
  alerts_.SetVisible(alert);
  return kNotHandled;
}

std::int64_t CQuickDeposit::GetBalance() const {
  const std::optional<std::int64_t> shown = game_.GetBalanceDisplayAmount();
  return shown ? *shown : game_.GetSession().GetPlayer().GetBalance().GetBalance();
}

// The colour counts as changed once every text has it, so that a failure on the way leaves it to the next turn.
void CQuickDeposit::ColorBalanceTexts(bool low) {
  if (low == low_) return;
  for (const IGraphObject* object : balance_texts_) {
    const CObject text(game_, object);
    if (text.GetProperties().HasChild("color_low")) {
      text.SetColor(VarToColor(text.GetProperty(low ? "color_low" : "color")));
    }
  }
  low_ = low;
}

int CQuickDeposit::OnClick(const IGraphObject*, const IQMVar&) {
  game_.PlayClickSound();
  if (const CEngine engine{game_}) RequestWindow(engine->GetSetting(kSettings));
  game_.TrackEvent(kTrackClient, "Quick deposit", "Click", "", kNoTrackValue);
  return kNotHandled;
}

int CQuickDeposit::OpenVendrelMenu(const IGraphObject* source, const IQMVar&) {
  CMenu* menu = game_.FindMenu(kMenu);
  if (!menu || !IsOn(CEngine(game_).GetSetting(kSettings), "show_button")) return kNotHandled;
  // The menu has an account button of its own, which leads to the account page.
  if (FindAncestorByName(game_, source, kMenu)) return kNotHandled;
  game_.PlayClickSound();
  menu->SetShown(true);
  return kHandled;
}

}  // namespace vendrel

// The mini game's periodic turn.

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/numbers.h"
#include "core/url_pack.h"
#include "features/flash/flash_mini_game.h"
#include "game/balance/reserve_balance.h"
#include "game/hub/hub_game.h"
#include "game/hub/url_packs.h"

namespace vendrel {
namespace {

/// How a hub value becomes an option of the movie.
enum class OptionRule {
  AsItIs,
  Sound,  ///< "0" while the window is in the background.
  Music,  ///< Likewise, and "0" when the module plays music of its own.
  Flag,
  InvertedFlag,
};

struct Option {
  const char* hub_value;
  OptionRule rule;
};

/// Movies know the options by their position.
constexpr Option kOptions[] = {
    {"speed", OptionRule::AsItIs},
    {"volume", OptionRule::Sound},
    {"sounds", OptionRule::Sound},
    {"dealervoices", OptionRule::Sound},
    {"fastplay", OptionRule::AsItIs},
    {"music", OptionRule::Music},
    {"bj_warning", OptionRule::AsItIs},
    {"vpdouble", OptionRule::InvertedFlag},
    {"live_roulette_autoconfirm", OptionRule::Flag},
    {"options_option_hideplayerbets", OptionRule::Flag},
    {"live_roulette_winningchips", OptionRule::Flag},
    {"disableautohold", OptionRule::Flag},
    {"live_roulette_communitychips", OptionRule::Flag},
};
static_assert(std::size(kOptions) == kFlashOptionCount);

constexpr char kOptionsWindow[] = "window_options";
constexpr char kMessageBoxWindow[] = "window_messagebox";
/// The movie takes no input while one of these is shown.
constexpr const char* kBlockingWindows[] = {kOptionsWindow, kMessageBoxWindow, "window_wkpmessage", "window_gamemaster",
                                            "window_gamemaster_small"};

std::string ReadOption(CBaseHubGame& game, const Option& option) {
  const bool audible = option.rule == OptionRule::Sound || option.rule == OptionRule::Music;
  if (audible && !game.IsActive()) return "0";
  if (option.rule == OptionRule::Music && game.UsesAmbientTracks()) return "0";

  std::string value = game.GetValue(option.hub_value);
  if (option.rule == OptionRule::Flag) return StringToInt(value) != 0 ? "1" : "0";
  if (option.rule == OptionRule::InvertedFlag) return StringToInt(value) == 0 ? "1" : "0";
  return value;
}

bool IsBlockingWindowShown(CBaseHubGame& game) {
  const auto is_shown = [&game](const char* name) { return CObject(game, name).IsVisible(); };
  // The options window may have a message box of its own.
  return std::any_of(std::begin(kBlockingWindows), std::end(kBlockingWindows), is_shown) ||
         CObject(game, kOptionsWindow).Find(kMessageBoxWindow).IsVisible();
}

}  // namespace

int CFlashMiniGame::Update(const IGraphObject*, const IQMVar&) {
  UpdateLoad();
  if (state_.movie.registered) {
    PushOptions();
    PushTicker();
    PushUrlPacks();
    PushBalance();
    WatchDialog(state_.dialogs.responsible_gaming_id, "window_responsiblegaming");
    WatchDialog(state_.dialogs.jackpot_win_id, "window_jackpotwin");
    UpdateFreeSpinPanel();
  }
  FlashObject().SetEnabled(!state_.movie.frozen && !IsBlockingWindowShown(game_));
  if (state_.movie.exit_pending) Exit();
  return kHandled;
}

void CFlashMiniGame::PushOptions() {
  FlashOptions options;
  for (std::size_t i = 0; i < options.size(); ++i) options[i] = ReadOption(game_, kOptions[i]);
  if (options == state_.pushed.options) return;

  state_.pushed.options = options;
  CQMVar tree;
  for (std::string& option : options) tree.Append(std::move(option));
  CallFlash("flSetOptions", VarList({std::move(tree)}));
}

void CFlashMiniGame::PushTicker() {
  const IQMVar* ticker = jackpots_.Update();
  if (ticker && ticker->GetChildCount() > 0) CallFlash("flTickerUpdated", VarList({*ticker}));
}

void CFlashMiniGame::PushUrlPacks() {
  // A name that the movie asks for while it is being answered waits for the next turn.
  for (const std::string& name : std::exchange(state_.requests.url_packs, {})) {
    CURLPack pack;
    const std::string url = QueryUrlPack(game_, name, pack) ? pack.GetFirstUrl() : "";
    CallFlash("flSetVendrelURL", VarList({name, url}));
  }
}

// The balance counts as told before the call, as the movie may change it from inside; when the call fails, it was not.
void CFlashMiniGame::PushBalance() {
  const std::int64_t balance = game_.GetGameBalance()->GetBalance();
  const std::int64_t told = std::exchange(state_.pushed.balance, balance);
  if (told == balance) return;
  try {
    CallFlash("flSetBalance", VarList({balance}));
  } catch (...) {
    state_.pushed.balance = told;
    throw;
  }
}

void CFlashMiniGame::WatchDialog(int& id, const char* window) {
  if (id == 0 || CObject(game_, window).IsVisible()) return;
  // Cleared first, as the movie may open the next dialog at once.
  CallFlash("flDialogClosed", VarList({std::exchange(id, 0), 0}));
}

}  // namespace vendrel

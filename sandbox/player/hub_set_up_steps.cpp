#include <type_traits>

#include "sandbox/player/hub_extension.h"

namespace vendrel::sandbox {
namespace {

/// The entries of a list, each passed through `convert`.
template <typename Convert>
auto ToVector(const Var& list, Convert convert) {
  std::vector<std::invoke_result_t<Convert, const Var&>> entries;
  // Converts in list order, so positions in the result match those in the script; an empty list
  // gives an empty vector.
  for (int i = 0; i < list.GetChildCount(); ++i) entries.push_back(convert(list.FindChildAt(i)));
  return entries;
}

std::string ToText(const Var& value) {
  return value.GetString();
}

int ToInt(const Var& value) {
  return value.GetInt();
}

Banner ToBanner(const Var& entry) {
  return {ToInt(entry.FindChild("type")), ToText(entry.FindChild("game")), ToText(entry.FindChild("text")),
          ToText(entry.FindChild("url")), ToText(entry.FindChild("action"))};
}

// The map is a template argument, so that one function serves several steps and still has the
// plain signature that the table needs.
template <std::map<std::string, std::string> Hub::*kTexts>
void SetTexts(Player& player, Arguments& arguments) {
  // Pairs are read until the arguments run out: "a 1 b 2" sets two entries, while "a 1 b" sets the
  // first and then asks for a text that is not there.
  do {
    const std::string name = arguments.Text();
    (HubOf(player).*kTexts)[name] = arguments.Text();
  } while (!arguments.AtEnd());
}

template <int Hub::*kNumber>
void SetNumber(Player& player, Arguments& arguments) {
  HubOf(player).*kNumber = arguments.Int();
}

void SetServerConfig(Player& player, Arguments& arguments) {
  HubOf(player).server_config.Merge(arguments.Value());
}

void SetConnection(Player& player, Arguments& arguments) {
  const std::string mode = arguments.Text();
  if (mode != "classic" && mode != "platform") throw Error("expected classic or platform, not " + Quote(mode));
  HubOf(player).connection_mode = mode == "classic" ? ConnectionMode::Classic : ConnectionMode::Platform;
}

void SetFunBonus(Player& player, Arguments& arguments) {
  const std::vector<std::string> modules = ToVector(arguments.List(), ToText);
  // Replaces the former modules instead of adding to them, so a step that names none clears them.
  HubOf(player).fun_bonus_modules = {modules.begin(), modules.end()};
}

void MergeSession(Player& player, Arguments& arguments) {
  HubSession& session = TakeSession(player, arguments);
  session.values.Merge(arguments.Value());
}

void SetBalance(Player& player, Arguments& arguments) {
  // One argument, the amount, has to remain after the name: "balance 500" goes to the module's own
  // balance, "balance bonus 500" to the one named bonus.
  Balance& balance = TakeBalance(player, arguments, 1);
  balance.Report(arguments.Number());
}

void SetSubBalance(Player& player, Arguments& arguments) {
  // Part and amount make two, so "sub-balance cash 20" goes to the module's own balance and a name
  // needs a third argument.
  Balance& balance = TakeBalance(player, arguments, 2);
  const std::string part = arguments.Text();
  balance.parts[part] = arguments.Number();
}

void AddRound(Player& player, Arguments& arguments) {
  // Braces evaluate their entries from left to right, so the bet is read before the win; the
  // arguments of a call would have no such order.
  OwnSessionOf(player).statistics.rounds.push_back({arguments.Number(), arguments.Number()});
}

void SetJackpot(Player& player, Arguments& arguments) {
  Jackpot& jackpot = HubOf(player).jackpots[arguments.Text()];
  Jackpot::Instance& instance = jackpot.instances[arguments.Number()];
  instance.value = arguments.Number();
  // Leaving out the base sets it to 0, even when an earlier step gave this instance another.
  instance.base = arguments.AtEnd() ? 0 : arguments.Number();
}

void SetJackpotMaxBet(Player& player, Arguments& arguments) {
  Jackpot& jackpot = HubOf(player).jackpots[arguments.Text()];
  jackpot.max_bet = arguments.Number();
}

void SetUrlPack(Player& player, Arguments& arguments) {
  UrlPack& pack = HubOf(player).url_packs[arguments.Text()];
  // A plain list of URLs is wrapped in a tree, so that both forms of the step go through the same
  // code below.
  const Var tree = arguments.NextIsTree() ? arguments.Value() : Var(Var().Set("urls", arguments.List()));
  pack = {ToVector(tree.FindChild("urls"), ToText), ToVector(tree.FindChild("numbers"), ToInt),
          ToVector(tree.FindChild("ranks"), ToInt), ToInt(tree.FindChild("pending"))};
  // Has to follow the assignment above, which replaces the whole pack.
  pack.echo = ToInt(tree.FindChild("echo")) != 0;
}

void SetInfoBar(Player& player, Arguments& arguments) {
  InfoBar& bar = HubOf(player).info_bars[arguments.Int()];
  const Var tree = arguments.Value();
  bar.messages = ToVector(tree.FindChild("messages"), ToText);
  bar.scroll_speed = ToInt(tree.FindChild("speed"));
  bar.link = ToText(tree.FindChild("link"));
}

void SetAnswer(Player& player, Arguments& arguments) {
  const std::string first = arguments.Text();
  HubOf(player).poller.answers[first] = arguments.Value();
}

void SetBanners(Player& player, Arguments& arguments) {
  // An assignment evaluates its right side first, so the position needs a statement of its own to
  // be read before the list.
  const int position = arguments.Int();
  HubOf(player).promotions.banners[position] = ToVector(arguments.List(), ToBanner);
}

void SetGameMaster(Player& player, Arguments& arguments) {
  HubOf(player).promotions.game_master = arguments.Verbatim();
}

// "hub-fail 3" picks a call by its number alone, "hub-fail SendPacket" fails that operation
// throughout, and "hub-fail SendPacket 2" picks one call of it.
void FailCalls(Player& player, Arguments& arguments) {
  CallGate& calls = HubOf(player).calls;
  const Var first = arguments.Value();
  if (first.GetType() == VarType::Int) {
    calls.FailCall(first.GetInt());
  } else if (arguments.AtEnd()) {
    calls.FailAlways(first.GetString());
  } else {
    calls.FailCall(first.GetString(), arguments.Int());
  }
}

void RemoveHub(Player& player, Arguments&) {
  // Replaces the path that the constructor of HubExtension set, so it matters to a module that
  // resolves the name after this step.
  player.host().engine().SetPath(HubExtension::kModuleName, HubLibrary::Path() + ".missing");
}

}  // namespace

std::span<const Step> HubSetUpSteps() {
  // Static, because the returned span merely points at the array, which has to outlive this call.
  static const Step kSteps[] = {
      {"hub-setting", "(NAME TEXT)...", SetTexts<&Hub::settings>},
      {"hub-value", "(NAME TEXT)...", SetTexts<&Hub::values>},
      {"player-property", "(NAME TEXT)...", SetTexts<&Hub::player_properties>},
      {"server-config", "TREE", SetServerConfig},
      {"connection", "classic|platform", SetConnection},
      {"link-state", "NUMBER", SetNumber<&Hub::link_state>},
      {"hub-state", "NUMBER", SetNumber<&Hub::hub_state>},
      {"fun-bonus", "[MODULE...]", SetFunBonus},
      {"session", "[ID] VALUES", MergeSession},
      {"balance", "[NAME] AMOUNT", SetBalance},
      {"sub-balance", "[NAME] PART AMOUNT", SetSubBalance},
      {"round", "BET WIN", AddRound},
      {"jackpot", "KEY INSTANCE VALUE [BASE]", SetJackpot},
      {"jackpot-max-bet", "KEY AMOUNT", SetJackpotMaxBet},
      {"url-pack", "NAME URL...|PACK", SetUrlPack},
      {"info-bar", "NUMBER TREE", SetInfoBar},
      {"hub-answer", "REQUEST VALUE", SetAnswer},
      {"banners", "POSITION [BANNER...]", SetBanners},
      {"game-master", "JSON", SetGameMaster},
      {"lobby", "TREE", [](Player& player, Arguments& arguments) { HubOf(player).lobby.Load(arguments.Value()); }},
      {"hub-fail", "NTH|OPERATION [NTH]", FailCalls},
      {"hub-recover", "", [](Player& player, Arguments&) { HubOf(player).calls.StopFailing(); }},
      {"no-hub", "", RemoveHub},
  };
  return kSteps;
}

}  // namespace vendrel::sandbox

// The movie's methods for texts, settings and stored values.

#include <utility>

#include "comm/hub_session.h"
#include "comm/server_config.h"
#include "features/flash/flash_method.h"
#include "features/flash/flash_mini_game.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "host/object.h"

namespace vendrel {
namespace {

/// The registry tree in which all movies keep their values.
constexpr char kMovieRegistry[] = "flwrap";
constexpr char kSessionVariables[] = "gssession_variables";

/// The hub values that a movie may set, by their place in the options that it is sent.
constexpr std::pair<int, const char*> kWritableOptions[] = {
    {3, "dealervoices"},
    {6, "bj_warning"},
};

/// An entry of the movie's texts as the movie gets it: an error text starts with its icon code.
std::string CompleteText(CBaseHubGame& game, const std::string& key, std::string text) {
  if (key == "currency") return game.GetSession().GetCurrency();
  if (!key.starts_with(kErrorTextPrefix)) return text;
  return "{" + game.GetMessageTypeForCode(StringToInt(key.substr(kErrorTextPrefix.size()))) + "}" + text;
}

std::string FindText(CBaseHubGame& game, const std::string& key) {
  if (key == "cheat") return CObject(game, "edit_cheat").GetText();
  const CEngine engine(game);
  const IQMVar& texts = engine.GetSetting(kFlashTexts);
  if (texts.HasChild(key.c_str())) return CompleteText(game, key, texts.FindChild(key.c_str()).GetString());
  if (key == "language") {
    const std::string language = engine.GetStringOption("language");
    return language.empty() ? game.GetServerLanguage() : language;
  }
  const std::string currency_key = key + "_" + game.GetCurrency();
  if (texts.HasChild(currency_key.c_str())) return texts.FindChild(currency_key.c_str()).GetString();
  return game.GetStringOption(key);
}

/// (a list of keys): the list of their texts.
void GetText(FlashCall& call) {
  const IQMVar& keys = call.Tree(0);
  for (int i = 0; i < keys.GetChildCount(); ++i)
    call.answer.Append(FindText(call.game, VarToExactText(keys.FindChildAt(i))));
}

/// (key): its text. A value that is only found in the game's own, older tree is copied into the common one.
void GetRegistry(FlashCall& call) {
  const CEngine engine(call.game);
  if (!engine) return;
  const std::string key = call.Text(0);
  IQMVar& values = engine->GetVar(kMovieRegistry, 0);
  if (!values.HasChild(key.c_str())) {
    const char* module_code = call.game.GetSession().GetModuleCode();
    if (!engine->HasRegistryValue(module_code, 0)) return;
    const IQMVar& older = engine->GetVar(module_code, 0);
    if (!older.HasChild(key.c_str())) return;
    values.GetOrCreateChild(key.c_str()).Assign(older.FindChild(key.c_str()));
  }
  call.answer = values.FindChild(key.c_str()).GetString();
}

/// (key, value). The host stores its registry in its own time.
void SetRegistry(FlashCall& call) {
  if (const CEngine engine{call.game}) {
    engine->GetVar(kMovieRegistry, 0).GetOrCreateChild(call.Text(0).c_str()).SetString(call.Text(1).c_str());
  }
}

void AnswerServerConfigValue(FlashCall& call, const std::string& name) {
  const CServerConfigCopy config(call.game.GetHubServices());
  if (config.GetTree().HasChild(name.c_str())) call.answer.Assign(config.GetTree().FindChild(name.c_str()));
}

void GetSecret(FlashCall& call) {
  AnswerServerConfigValue(call, "secret");
}

/// (name)
void GetServerConfigValue(FlashCall& call) {
  AnswerServerConfigValue(call, call.Text(0));
}

/// (name): the session's custom value.
void GetSessionValue(FlashCall& call) {
  call.answer = call.game.GetSession().GetCustom(call.Text(0).c_str());
}

/// The child of a host setting that the first argument names, made when it is missing. Null in an offline session.
IQMVar* OpenOnlineVariable(const FlashCall& call, const char* setting) {
  if (call.game.GetSession().GetGameMode() == GameMode::Offline) return nullptr;
  const CEngine engine(call.game);
  return engine ? &engine->GetSetting(setting).GetOrCreateChild(call.Text(0).c_str()) : nullptr;
}

void AnswerOnlineVariable(FlashCall& call, const char* setting) {
  const IQMVar* variable = OpenOnlineVariable(call, setting);
  call.answer = variable ? CQMVar(*variable) : CQMVar("");
}

/// (name, value): whether it was stored.
void SetGSSessionVariable(FlashCall& call) {
  IQMVar* variable = OpenOnlineVariable(call, kSessionVariables);
  if (variable) variable->SetString(call.Text(1).c_str());
  call.answer = variable != nullptr;
}

/// (name)
void GetGSSessionVariable(FlashCall& call) {
  AnswerOnlineVariable(call, kSessionVariables);
}

/// (name)
void GetQuickDepositVariable(FlashCall& call) {
  AnswerOnlineVariable(call, "quickdeposit");
}

bool IsFullScreen(const CEngine& engine) {
  return engine && engine->SetScreenMode(ScreenMode::Current) == ScreenMode::FullScreen;
}

void GetFullScreen(FlashCall& call) {
  call.answer = IsFullScreen(CEngine(call.game));
}

/// (1 for the full screen)
void SetFullScreen(FlashCall& call) {
  const bool wanted = call.Int(0) == 1;
  const CEngine engine(call.game);
  if (!engine || IsFullScreen(engine) == wanted) return;
  engine->SetScreenMode(wanted ? ScreenMode::FullScreen : ScreenMode::Normal);
  engine->GetVar("options-fullscreen", 0).SetInt(wanted);
  engine->VarsChanged();
}

void GetNickname(FlashCall& call) {
  call.answer = call.game.GetSession().GetPlayer().GetNickname();
}

void GetUsername(FlashCall& call) {
  call.answer = call.game.GetSession().GetPlayer().GetPlayerCode();
}

void IsPreview(FlashCall& call) {
  const CEngine engine(call.game);
  call.answer = engine && engine->IsPreview();
}

/// (option number, value)
void SetOption(FlashCall& call) {
  for (const auto& [number, name] : kWritableOptions) {
    if (number == call.Int(0)) call.game.SetHubValue(call.Text(1), name);
  }
}

/// (name, value)
void SetVariable(FlashCall& call) {
  call.state.requests.variables[call.Text(0)] = call.Text(1);
}

/// (packet, suffix)
void SetLogoutPacket(FlashCall& call) {
  call.state.requests.variables["logout" + call.Text(1)] = call.Text(0);
}

void GetRegulation(FlashCall& call) {
  call.answer = VarList({call.game.GetStringOption("regulation_name")});
}

/// A host that says nothing of its region does not allow the logo.
void IsLogoAllowed(FlashCall& call) {
  const CEngine engine(call.game);
  call.answer =
      engine.HasSetting("regionconf") && engine.GetSetting("regionconf").FindChild("noQuillmarLogo").GetInt() != 1;
}

constexpr FlashMethod kMethods[] = {
    {"dlGetText", GetText, FlashStage::Early},
    {"dlGetRegistry", GetRegistry, FlashStage::Early},
    {"dlGetSecret", GetSecret, FlashStage::Early},
    {"dlGetSessionValue", GetSessionValue, FlashStage::Early},
    {"dlGetServerConfigValue", GetServerConfigValue, FlashStage::Early},
    {"dlSetGSSessionVariable", SetGSSessionVariable, FlashStage::Early},
    {"dlGetGSSessionVariable", GetGSSessionVariable, FlashStage::Early},
    {"dlGetQuickdepositVariable", GetQuickDepositVariable, FlashStage::Early},
    {"dlGetFullscreen", GetFullScreen, FlashStage::Early},
    {"dlGetNickname", GetNickname, FlashStage::Early},
    {"dlIsPreview", IsPreview, FlashStage::Early},
    {"dlSetVariable", SetVariable},
    {"dlSetLogoutPacket", SetLogoutPacket},
    {"dlSetFullscreen", SetFullScreen},
    {"dlSetOption", SetOption},
    {"dlSetRegistry", SetRegistry},
    {"dlGetRegulation", GetRegulation},
    {"dlGetUsername", GetUsername},
    {"isQmLogoAllowed", IsLogoAllowed},
};

}  // namespace

FlashMethods ValueMethods() {
  return kMethods;
}

}  // namespace vendrel

// The commands that all of the module's pages share.

#include <optional>
#include <string_view>
#include <utility>

#include "core/case_map.h"
#include "core/setting_name.h"
#include "core/strings.h"
#include "core/web.h"
#include "game/base/base_game.h"
#include "game/base/lobby.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr char kInternetExplorer[] = "iexplore.exe";
constexpr char kFlashPlayerDownloadPage[] = "https://get.adobe.com/flashplayer/";

struct PageCommand {
  CBaseGame& game;
  const IGraphObject* source;  ///< The page's browser; may be null.
  const IQMVar& tree;

  const IQMVar& params() const { return tree.FindChild("params"); }
  /// A host may hand a parameter over as a number.
  std::string Param(const char* name) const { return VarToExactText(params().FindChild(name)); }
};

void Help(const PageCommand& command) {
  command.game.PlayClickSound();
  command.game.ShowHelp(command.Param("pageid"));
}

void Promotions(const PageCommand& command) {
  command.game.OpenPage(VarMap({{"urlid", "link_latest"}, {"external", 1}}));
}

void CustomPage(const PageCommand& command) {
  command.game.OpenPage(command.params());
}

void History(const PageCommand& command) {
  command.game.OpenPage(VarMap({{"urlid", "history"}}));
}

void PassToLobby(const PageCommand& command) {
  QueueLobbyCommand(command.game, command.tree);
}

void GetSessionTimerValues(const PageCommand& command) {
  std::string values;
  std::string preset;
  if (const CObject timer{command.game, "responsiblegaming_sessiontime_extend"}) {
    const IQMVar& list = timer.GetProperty("values");
    for (int i = 0; i < list.GetChildCount(); ++i) {
      values += ConcatNumber(i == 0 ? "" : ",", list.FindChildAt(i).GetInt());
    }
    preset = FormatInt64(timer.GetProperty("defaultvalue").GetInt());
  }
  CObject(command.game, command.source)
      .ExecuteScript("if (typeof(SetSessionTimerValues) != 'undefined') SetSessionTimerValues('" +
                     EscapeJsString(values) + "', '" + EscapeJsString(preset) + "');");
}

/// Opens a web address from outside in Internet Explorer when asked to, and in the default browser when not, or when
/// that cannot start (as where there is none).
void OpenInBrowser(CBaseGame& game, std::string_view url, bool internet_explorer) {
  const std::optional<std::string> address = AdmitOutsideAddress(url, OutsideAddress::Web, &game);
  if (!address) return;
  const bool opened = internet_explorer && ShellOpenFile(game, kInternetExplorer, *address);
  if (!opened) ShellOpenFile(game, *address);
}

void GoToFlashPlayerDownload(const PageCommand& command) {
  // The option is the host's, but its value may come from a downloaded configuration.
  OpenInBrowser(command.game, command.game.GetStringOption("flashplayerdownload_url", kFlashPlayerDownloadPage),
                /*internet_explorer=*/true);
}

void OpenWindow(const PageCommand& command) {
  OpenInBrowser(command.game, command.Param("url"), command.Param("browser") == "ie");
}

void SetGamePlatform(const PageCommand& command) {
  const CEngine engine{command.game};
  if (!engine) return;
  const std::string code = command.Param("code");
  if (!AdmitSettingName(code, "game code", engine.owner())) return;
  const std::string key = code + "_deliveryPlatform_" + engine.GetStringOption("current_unique_username");
  engine->GetVar(key.c_str(), 0).SetString(Trim(command.Param("deliveryPlatform")).c_str());
}

int ReadTrackKind(std::string_view type) {
  static constexpr std::pair<std::string_view, int> kKinds[] = {
      {"client", kTrackClient}, {"in game", kTrackInGame}, {"game", kTrackGame}, {"in game - cu", kTrackInGameCustom}};
  for (const auto& [word, kind] : kKinds) {
    if (word == type) return kind;
  }
  return 0;
}

void AnalyticsInfo(const PageCommand& command) {
  // Unlike every other command, this one has its values beside "params".
  const auto field = [&](const char* name) { return VarToExactText(command.tree.FindChild(name)); };
  const std::string value = field("value");
  command.game.TrackEvent(ReadTrackKind(ToLowerCase(field("type"))), field("category"), field("action"), field("label"),
                          value.empty() ? kNoTrackValue : StringToInt64(value));
}

constexpr std::pair<std::string_view, void (*)(const PageCommand&)> kCommands[] = {
    {"help", Help},
    {"promotions", Promotions},
    {"custompage", CustomPage},
    {"getsessiontimervalues", GetSessionTimerValues},
    {"opencategory", PassToLobby},
    {"switchtogame", PassToLobby},
    {"switchclient", PassToLobby},
    {"gotoflashplayerdownload", GoToFlashPlayerDownload},
    {"openwindow", OpenWindow},
    {"setgameplatform", SetGamePlatform},
    {"analyticsinfo", AnalyticsInfo},
    {"history", History},
};

}  // namespace

int CBaseGame::OnCommand(const IGraphObject* source, const IQMVar& command) {
  const std::string word = Utf8ToLower(command.FindChild("command").GetString());
  // These two stand for buttons, and answer what the button's handler does.
  if (word.starts_with("playforreal") || word == "playrealmoney") return OnPlayRealMoneyButton(nullptr, EmptyVar());
  if (word == "onlinesupport") return OnOnlineSupportButton(source, command.FindChild("params"));

  for (const auto& [known, handler] : kCommands) {
    if (known == word) handler({*this, source, command});
  }
  return kHandled;
}

}  // namespace vendrel

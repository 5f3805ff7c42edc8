// Options, names, paths and amounts.

#include <array>

#include "comm/server_config.h"
#include "game/base/base_game.h"
#include "game/base/lobby.h"
#include "host/engine_handle.h"

namespace vendrel {

std::string CBaseGame::GetStringOption(const std::string& name, const std::string& fallback) {
  return CEngine(*this).GetStringOption(name, fallback);
}

std::int64_t CBaseGame::GetInt64Option(const std::string& name, std::int64_t fallback) {
  const CEngine host{*this};
  // Presence is asked for first, so that a setting that is there with the value 0 is not replaced
  // by the fallback.
  return host.HasSetting(name) ? host.GetSetting(name).GetInt64() : fallback;
}

double CBaseGame::GetDoubleOption(const std::string& name, double fallback) {
  const CEngine host{*this};
  return host.HasSetting(name) ? host.GetSetting(name).GetDouble() : fallback;
}

std::string CBaseGame::GetServerLanguage() {
  return CServerConfigCopy(GetHubServices()).GetLanguage();
}

std::string CBaseGame::GetModuleName(const std::string& code) {
  return ModuleNameFromCode(*this, code);
}

// Goes from the code to a module name, then along up to two links within "games", and reads the
// display name from "dl_games" under the name it ended on.
std::string CBaseGame::GetGameName(const std::string& code, bool short_name) {
  std::string name = GetModuleName(code);
  const CEngine host{*this};
  const IQMVar& games = host.GetSetting("games");
  const IQMVar& display_names = host.GetSetting("dl_games");
  const auto follow = [&](const char* link) {
    const IQMVar& game = games.FindChild(name.c_str());
    // Overwrites `name`, so the second link starts from where the first one led. Without the link
    // the name stays.
    if (game.HasChild(link)) name = VarToString(game.FindChild(link));
  };
  follow("modulename_gamenametext");
  // The second link is tried only while the name reached so far has no display entry.
  if (!display_names.HasChild(name.c_str())) follow("modulename");

  const IQMVar& entry = display_names.FindChild(name.c_str());
  // A game without a short name gives its full one, even when the short one is asked for.
  return VarToString(entry.FindChild(short_name && entry.HasChild("shortname") ? "shortname" : "name"));
}

std::string CBaseGame::ResolvePath(const std::string& name) {
  // Zeroed at the start, so that without an engine the result is empty text.
  std::array<char, kPathBufferSize> path = {};
  if (const CEngine host{*this}) host->ResolvePath(name.c_str(), path.data());
  // Ends the text inside the buffer even if the host filled it to the last byte.
  path.back() = '\0';
  return path.data();
}

std::string CBaseGame::FormatAmount(std::int64_t amount, AmountStyle style, const std::string& outer_template) {
  return FormatAmountIn(GetCurrency(), amount, style, outer_template);
}

std::string CBaseGame::FormatAmountIn(const std::string& currency, std::int64_t amount, AmountStyle style,
                                      const std::string& outer_template) {
  return CCurrencyFormatAmountStruct(GetHubServices(), currency).FormatAmount(amount, style, outer_template);
}

}  // namespace vendrel

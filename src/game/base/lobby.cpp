/*
 * Turns command texts into trees, and keeps the lobby's queue and the table of module names in the
 * host's settings. The functions hold no state of their own, so what one call adds to a setting is
 * what the next one finds there. Parsing works on the text alone, while the rest reach the host
 * through the owner.
 */
#include "game/base/lobby.h"

#include <cstddef>

#include "core/strings.h"
#include "core/web.h"
#include "host/engine_handle.h"

namespace vendrel {
namespace {

/// Games with a "livenetworkid" from this one up have no entry in the table of module names.
constexpr int kFirstUnlistedNetworkId = 1000;

// A parameter without "=" has no second piece, and its value then reads as empty.
std::string DecodePiece(const CVector& pieces, std::size_t index) {
  return index < pieces.size() ? UrlDecode(pieces[index]) : std::string();
}

void BuildModuleNameTable(const IQMVar& games, IQMVar& table) {
  for (int i = 0; i < games.GetChildCount(); ++i) {
    const char* name = games.GetChildName(i);
    const IQMVar& game = games.FindChild(name);
    const std::string code = VarToString(game.FindChild("modulecode"));
    if (code.empty() || game.FindChild("livenetworkid").GetInt() >= kFirstUnlistedNetworkId) continue;
    for (const std::string& key : {code, VarToString(game.FindChild("modulecode_alt"))}) {
      // The first game to bring a code keeps it. A game without a main code was skipped above,
      // even if it has an alternative one.
      if (!key.empty() && !table.HasChild(key.c_str())) table.GetOrCreateChild(key.c_str()).SetString(name);
    }
  }
}

}  // namespace

CQMVar ParseHtcmd(std::string_view text) {
  TakePrefix(text, "htcmd:");
  CQMVar tree = VarMap({{"command", TakeUntil(text, "?")}});
  TakePrefix(text, "?");
  for (const std::string& item : CVector(text, "&")) {
    const CVector pieces(item, "=");
    tree.GetOrCreateChild("params").Set(DecodePiece(pieces, 0), DecodePiece(pieces, 1));
  }
  return tree;
}

void QueueLobbyCommand(IHostOwner& owner, const IQMVar& command) {
  const CEngine engine{owner};
  if (!engine) return;
  IQMVar& queue = engine->GetSetting("lobby.htcmd");
  // The index equal to the count is one past the last entry, so the copy goes to the end.
  queue.GetOrCreateChildAt(queue.GetChildCount()).Assign(command);
}

std::string ModuleNameFromCode(IHostOwner& owner, const std::string& code) {
  const CEngine engine{owner};
  if (!engine) return {};
  IQMVar& table = engine->GetSetting("modulecode_to_modulename");
  // Built only while the table has no entries, so a later change to "games" does not reach it.
  if (table.GetChildCount() == 0) BuildModuleNameTable(engine.GetSetting("games"), table);
  // An unknown code leaves an empty entry in the host's table.
  return VarToString(table.GetOrCreateChild(code.c_str()));
}

std::string MakeServerUrl(IHostOwner& owner, std::string_view path) {
  const std::string server = CEngine(owner).GetServerAddress();
  // The slash is added here, so the path is given without a leading one.
  return server.empty() ? server : "http://" + server + "/" + std::string(path);
}

}  // namespace vendrel

#pragma once

#include <string>

#include "vendrel/var.h"

namespace vendrel {

class CBaseHubGame;

/// The game master's window and its browser. The pair for one or two categories has these names with the suffix.
inline constexpr char kGameMasterWindow[] = "window_gamemaster";
inline constexpr char kGameMasterBrowser[] = "window_gamemaster_browser";
inline constexpr char kGameMasterSmallSuffix[] = "_small";

/// What the page is made from, apart from the hub's recommendations.
struct GameMasterDesign {
  std::string source_url;     ///< Where the template comes from.
  std::string page_template;  ///< HTML with the tag [gmData]; empty until it has arrived.
  std::string icon_base_url;
  std::string text_format;        ///< A game's title; any tag stands for its name.
  std::string jackpot_format;     ///< A game's jackpot, with the tag [value].
  std::string translation_query;  ///< "&label_KEY=TEXT&...&" for the page's movies, or empty.
};

/// Fills the template with the recommendations, whose text is JSON, loads the page and shows its window. The browser
/// stays hidden until the page reports "loaded". Malformed data, or no lobby database, shows nothing; when too few of
/// the games are known, the player is told. True when a window was shown. The caller holds the hub lock.
bool BuildGameMasterPage(CBaseHubGame& game, const GameMasterDesign& design, const IQMVar& data);

}  // namespace vendrel

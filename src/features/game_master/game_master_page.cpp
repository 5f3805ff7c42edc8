/*
 * Turns the hub's recommendations into an HTML page and shows it in the large or the small window.
 * The JSON is parsed first, then the categories are chosen under the lobby database's lock, and
 * only after that lock has ended are the texts, the page and the host's windows touched. The
 * chosen categories and the design's settings are written into the parsed data, which goes into
 * the template as one JSON text.
 */
#include "features/game_master/game_master_page.h"

#include <optional>

#include "comm/hub_session.h"
#include "core/known_tags.h"
#include "core/strings.h"
#include "core/web.h"
#include "features/game_master/recommendations.h"
#include "features/lobby/lobby_database_lock.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "game/hub/round_counter.h"
#include "host/object.h"
#include "host/strict_json.h"

namespace vendrel {
namespace {

// Two categories still open the small window, three the large one.
constexpr Json::ArrayIndex kMinCategoriesOfLargeWindow = 3;

/// Whether the games that other players like take the place of those that they play.
bool PrefersLikedGames(CBaseHubGame& game, const Json::Value& feed) {
  // Session ".0" gets the liked games regardless of the counter. Otherwise the rounds must be
  // below the feed's threshold: with a threshold of 50, 49 rounds give liked games and 50 give
  // played ones. Without a counter it is the played ones.
  const CGameRoundCounter* rounds = game.GetRoundCounter();
  return std::string_view(game.GetSession().GetSessionId()) == ".0" ||
         (rounds && GetLikeThreshold(feed) > rounds->GetCount());
}

/// Nothing without a lobby database. Its lock is not re-entrant, so it ends here, before any call that could lead to
/// another reader.
std::optional<Json::Value> ReadCategories(CBaseHubGame& game, const GameMasterDesign& design, const Json::Value& feed) {
  // Worked out before the lock is taken, since it calls into the game.
  const bool liked = PrefersLikedGames(game, feed);
  const CLobbyDatabaseLock lobby(game.GetHubServices());
  if (!lobby.database()) return std::nullopt;
  return SelectCategories(feed, liked, *lobby.database(), design);
}

std::string MakePage(CBaseHubGame& game, const GameMasterDesign& design, const Json::Value& page_data) {
  // The JSON stands in a script element, which a "<" in any of its texts could end.
  const std::string json = ReplaceAll(StyledJsonText(page_data), "<", "\\u003c");
  const std::string page = ReplaceAll(FormatKnownTags(design.page_template, {{"gmData", json}}), "<!DOCTYPE html>", "");
  std::string language = game.GetStringOption("language");
  if (language.empty()) language = game.GetServerLanguage();
  // Runs after the JSON is in place, so movie addresses inside the data are extended too. With
  // language "en" and one translation, "a.swf" becomes "a.swf?lang=en&label_KEY=TEXT&".
  return ReplaceAll(page, ".swf", ".swf?lang=" + UrlEncode(language) + design.translation_query);
}

void LoadPage(const CObject& browser, const std::string& source_url, const std::string& page) {
  // Chromium takes the HTML directly. The plain browser first opens the template's address and
  // then has a script overwrite that document, so the page must be escaped as a JavaScript string.
  if (IChromiumObject* chromium = browser.GetChromiumObject()) {
    chromium->LoadHtml("", page.c_str());
  } else if (const auto plain = browser.GetBrowserObject()) {
    plain->OpenUrl(source_url.c_str());
    browser.ExecuteScript("document.open();document.write(\"" + EscapeJsString(page) + "\");document.close();");
  }
  browser.SetVisible(false);
}

}  // namespace

bool BuildGameMasterPage(CBaseHubGame& game, const GameMasterDesign& design, const IQMVar& data) {
  std::optional<Json::Value> feed = ParseStrictJson(data.GetString());
  if (!feed || !feed->isObject()) return false;
  const std::optional<Json::Value> categories = ReadCategories(game, design, *feed);
  if (!categories) return false;
  // No categories at all is told to the player, unlike the silent return for a missing database.
  if (categories->empty()) {
    game.ShowErrorMessage(kErrorPageNotFound, "", "", EmptyVar());
    return false;
  }

  // A reference into the feed: the hub's own fields stay in the page's data, and these three
  // replace fields of the same name.
  Json::Value& page_data = *feed;
  page_data["icon_base_url"] = design.icon_base_url;
  page_data["theme"] = game.GetStringOption("game_master_theme");
  page_data["categories"] = *categories;
  const std::string page = MakePage(game, design, page_data);

  // Browser and window take the same suffix, so the page is loaded into the browser that belongs
  // to the window shown.
  const std::string suffix = categories->size() < kMinCategoriesOfLargeWindow ? kGameMasterSmallSuffix : "";
  LoadPage(CObject(game, kGameMasterBrowser + suffix), design.source_url, page);
  return CObject(game, kGameMasterWindow + suffix).SetVisible(true);
}

}  // namespace vendrel

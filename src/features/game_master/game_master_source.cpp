// Making the game master: its settings, and the way of the page's template from the web or the disk.

#include <mutex>
#include <utility>

#include "core/download_bounds.h"
#include "core/file.h"
#include "core/strings.h"
#include "core/web.h"
#include "features/game_master/game_master.h"
#include "features/promo_banner/promo_banner.h"
#include "game/hub/hub_game.h"
#include "host/browser_object.h"
#include "os/clock.h"
#include "os/file.h"

namespace vendrel {
namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

// Reads a property of the browser and puts the engine's server address in place of its "server"
// tag.
std::string GetAddressProperty(const CObject& browser, const char* name) {
  const std::string server = browser.GetEngine().GetServerAddress();
  return FormatWithTag(VarToString(browser.GetProperty(name)), "server", server);
}

// A translation PLAY with the text "Go" gives "&label_PLAY=Go&". Without translations the result
// stays empty rather than a lone "&".
std::string MakeTranslationQuery(const IQMVar& translations) {
  std::string query;
  for (int i = 0; i < translations.GetChildCount(); ++i) {
    const std::string key = translations.GetChildName(i);
    query += "&label_" + key + "=" + UrlEncode(translations.FindChild(key.c_str()).GetString());
  }
  return query.empty() ? query : query + "&";
}

/// Empty when the file cannot be read.
std::string ReadWholeFile(const std::string& path) {
  CQMFile file;
  CQMData content;
  return file.Open(path, "rb") == 0 && file.ReadAll(content) == 0 ? std::string(content.View()) : std::string();
}

}  // namespace

std::unique_ptr<CGameMaster> CGameMaster::Create(CBaseHubGame& game) {
  if (!CObject(game, kGameMasterWindow)) return nullptr;
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<CGameMaster> master(new CGameMaster(game));
  // Only now, so that whatever happens next, the destructor waits for the download.
  master->LoadGameMasterSource(GetAddressProperty(CObject(game, kGameMasterBrowser), "source"));
  if (const CEngine engine{game}) engine->DownloadModule(kPromoPackage);
  return master;
}

// The settings are read once, and from the large browser alone; the small one is shown with the
// same design.
CGameMaster::CGameMaster(CBaseHubGame& game) : game_(game) {
  const CChromiumBrowserObject browser(game, kGameMasterBrowser);
  browser.Activate();
  design_.icon_base_url = GetAddressProperty(browser, "icon_base_url");
  design_.jackpot_format = VarToString(browser.GetProperty("jackpot_format"));
  design_.text_format = VarToString(browser.GetProperty("text_format"));
  design_.translation_query = MakeTranslationQuery(browser.GetProperty("translations"));
}

CGameMaster::~CGameMaster() {
  // Must happen here, while arrival_ and the override that fills it still exist; a download ending
  // later would write into a destroyed object.
  EndDownloads();
}

void CGameMaster::LoadGameMasterSource(const std::string& source) {
  if (source.starts_with("http")) {
    design_.source_url = source;
    downloading_ = true;
    // An address that already has a query is continued: "page?a=1" gets "&rnd=" and the time,
    // "page" gets "?rnd=" and the time. The changing number keeps a cache from answering with an
    // old template, and source_url stays without it.
    const char* separator = source.find('?') == std::string::npos ? "?" : "&";
    DownloadUrl(source + separator + "rnd=" + Int64ToString(os::WallClock()), this, DownloadBounds::kPageTemplateBytes);
    return;
  }
  const std::string path = game_.ResolvePath(source);
  // The template then stays empty, and SetOpen answers with the error message.
  if (path.empty()) return;
  design_.page_template = ReadWholeFile(path);
  const std::string full_path = os::FullPath(path);
  // The path as resolved stands in when no full path can be had.
  design_.source_url = "file:///" + (full_path.empty() ? path : full_path);
}

void CGameMaster::OnUrlDownloaded(const char* url, const CQMData& data, DownloadStatus status) {
  // The body is copied before the mutex is taken, which keeps the lock short. A failure is
  // recorded as well, with an empty body, so that the host thread learns that the download is
  // over.
  Arrival arrival{url, status == DownloadStatus::Done ? std::string(data.View()) : std::string()};
  const std::lock_guard lock(GetMutex());
  arrival_ = std::move(arrival);
}

void CGameMaster::TakeDownload() {
  if (!downloading_) return;
  std::unique_lock lock(GetMutex());
  // The result is moved out under the mutex and used after unlocking, so the host is not called
  // with the lock held.
  const std::optional<Arrival> arrival = std::exchange(arrival_, std::nullopt);
  lock.unlock();
  if (!arrival) return;

  // Cleared for a failure too: the template is not asked for again, and later turns return at the
  // first line.
  downloading_ = false;
  std::string_view body = arrival->body;
  if (body.empty()) return;
  // A signature left in front would end up in the page's text ahead of its markup.
  TakePrefix(body, kUtf8Signature);
  design_.page_template = body;
  CChromiumBrowserObject(game_, kGameMasterBrowser).OpenUrl(arrival->url);
}

}  // namespace vendrel

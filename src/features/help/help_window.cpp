#include "features/help/help_window.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "comm/hub_session.h"
#include "core/strings.h"
#include "core/time_text.h"
#include "core/url_pack.h"
#include "core/web.h"
#include "features/lobby/lobby_database_lock.h"
#include "game/hub/hub_game.h"
#include "host/browser_object.h"

namespace vendrel {
namespace {

constexpr char kWindowName[] = "window_help";
constexpr char kViewIdProperty[] = "helpwindowid";
/// The client's own help file, which the hub's address may name through the tag "helpfile".
constexpr char kHelpFile[] = "casino.hlp";

/// The date in a version text such as "13.9 Fri Sep 13 10:11:12 2013 release": its inner words as "2013-09-13", or as
/// they are when they are no date.
std::string GetVersionDate(std::string_view version) {
  const CVector words(version, " ");
  std::string inner_words;
  for (std::size_t i = 1; i + 1 < words.size(); ++i) inner_words += words[i] + ' ';
  return TimestampToIsoDate(inner_words).value_or(inner_words);
}

/// Opens the help outside the client. The hub may name a web page or, through the tag, the help file that the module
/// resolved itself; then the module's own path is opened, and no other path is.
void OpenOutside(CBaseHubGame& game, const std::string& address, const std::string& help_file) {
  if (!help_file.empty() && (address == help_file || address == UrlEncode(help_file))) {
    ShellOpenFile(game, help_file);
  } else {
    OpenHttpUrl(game, address);
  }
}

}  // namespace

CHelpWindow::CHelpWindow(CBaseHubGame& game)
    : game_(game),
      templates_{game.GetSetting("help_menu_template_category"), game.GetSetting("help_menu_template_game")},
      view_id_(std::string("helpwindow") + game.GetSession().GetSessionId()),
      door_(game.GetEntryGate(), *this) {
  // Reading the name takes the hub lock, which must not follow the database's.
  const std::string module_name = game.GetSession().GetModuleName();
  const CLobbyDatabaseLock lock(game.GetHubServices());
  if (!lock.database()) return;
  selection_ = ReadSelection(*lock.database(), module_name);
  registered_with_ = lock.database();
  registered_with_->AddListener(&door_, view_id_.c_str());
}

CHelpWindow::~CHelpWindow() {
  ReleaseView();
}

CHelpWindow::Selection CHelpWindow::ReadSelection(CLobbyHandle& database, const std::string& module_name) {
  CLobbyView* view = database.GetView("lobby");
  if (!view) return {};
  CLobbyNode* category = view->GetSelectedCategory();
  CLobbyNode* game = view->GetSelectedGame();
  if (!category || !game || !game->Matches(module_name.c_str())) return {};
  return {category->GetId(), game->GetId()};
}

void CHelpWindow::ReleaseView() {
  const CLobbyDatabaseLock lock(std::exchange(registered_with_, nullptr));
  if (lock.database()) lock.database()->RemoveListener(view_id_.c_str());
}

void CHelpWindow::OpenGameHelp(const std::string& game_id, const std::string& page_id, const std::string& category_id) {
  if (!category_id.empty() && !game_id.empty()) selection_ = {category_id, game_id};
  {
    const CLobbyDatabaseLock lock(game_.GetHubServices());
    if (lock.database() && IsUnselectableCategory(*lock.database(), selection_.category_id)) selection_ = {};
  }

  CURLPack request;
  request.SetTag("helppageid", page_id);
  request.SetTag("gamecode", page_id);
  request.SetTag("datadir", game_.ResolvePath("data"));
  help_file_ = game_.ResolvePath(kHelpFile);
  request.SetTag("helpfile", help_file_);
  game_.RequestUrlTemplate(request, "help", UrlTemplateMode::HelpWindow);
}

bool CHelpWindow::Show(const CURLPack& pack) {
  if (pack.urls.empty()) return false;
  const CObject browser = FindBrowser();
  if (!browser) {
    OpenOutside(game_, pack.GetAddress(0), help_file_);
    return true;
  }
  if (!OpenUrls(browser, pack)) return true;

  const CObject window(game_, kWindowName);
  window.SetProperties(CQMVar(window.GetProperties()).Set(kViewIdProperty, view_id_));
  window.SetVisible(true);
  if (const auto frame = window.GetWindowObject()) frame->Activate(true);

  browser.SetFocus();
  browser.ExecuteScript("document.body.focus();");
  PushMenu();
  ShowClientVersion();
  return true;
}

CObject CHelpWindow::FindBrowser() const {
  return CObject(game_, kWindowName).Find("help_browser");
}

void CHelpWindow::ShowClientVersion() {
  const CEngine engine(game_);
  const char* version = engine ? engine->GetVersionText() : nullptr;
  const std::string date = GetVersionDate(version ? version : "");
  const std::string build = game_.GetStringOption("clientversion_help");
  FindBrowser().ExecuteScript("try { version = {'build':'" + EscapeJsString(build) + "','date':'" +
                              EscapeJsString(date) + "'}} catch(e){;}");
}

void CHelpWindow::BuildMenu() {
  const CLobbyDatabaseLock lock(game_.GetHubServices());
  menu_text_ = lock.database() ? WriteHelpMenu(*lock.database(), templates_) : "";
}

void CHelpWindow::PushMenu() {
  if (menu_text_.empty()) BuildMenu();
  const auto page = FindBrowser().GetBrowserObject();
  if (!page) return;
  // A lobby event inside the call may build the menu anew, so the host reads a copy of it.
  const std::string menu = menu_text_;
  page->SetElementValue("menu", "dynamichelp", menu.c_str());
  const std::string script = "try { menu.initDynamicHelp('" + EscapeJsString(ToMenuId(selection_.category_id)) + "','" +
                             EscapeJsString(ToMenuId(selection_.game_id)) + "')}catch(e){;}";
  page->ExecuteScript(script.c_str());
}

void CHelpWindow::RefreshIfShown() {
  const CObject window(game_, kWindowName);
  if (window.IsVisible() && VarToString(window.GetProperty(kViewIdProperty)) == view_id_) PushMenu();
}

void CHelpWindow::OnEvent7(LobbyArgument, ILobbyDatabaseNode* node) {
  // No lock: the host may hold it, and it keeps the node alive for the call. The node is reached through its handle.
  CHubHandle* hub = game_.GetHubServices();
  CLobbyNode* held = hub ? hub->Wrap<CLobbyNode>(node) : nullptr;
  if (!held || held->TestState()) return;
  CLobbyNodeList* children = held->GetChildren();
  if (children && children->GetCount() == 1) menu_text_.clear();
}

void CHelpWindow::OnEvent11() {
  if (menu_text_.empty()) RefreshIfShown();
}

}  // namespace vendrel

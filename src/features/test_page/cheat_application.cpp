/*
 * Runs a two-stage load in one browser and turns the page's answer into a cheat command. The
 * constructor builds the list's address and activates the browser; OnBrowserCreated opens that
 * address, OnLoadEnd asks for its text, and OnTextPair keeps the JSON and opens the test page.
 * That page then calls back through OnFunctionCall, first to receive the list and later to name
 * the chosen test.
 */
#include "features/test_page/cheat_application.h"

#include <string_view>
#include <utility>

#include "comm/hub_session.h"
#include "core/encoding.h"
#include "core/strings.h"
#include "game/hub/hub_game.h"
#include "host/object_tree.h"

namespace vendrel {
namespace {

constexpr char kWindow[] = "browser_tests_window";
constexpr int kHttpOk = 200;

std::string GetListFolder(const CObject& browser, bool virtual_flash) {
  const std::string data_folder = browser.GetEngine().GetDataFolderUrl();
  // A non-empty property replaces the whole folder address, and the file name is appended to it
  // directly, so it has to end in a slash.
  if (!virtual_flash) return data_folder + "test/";
  const std::string own_folder = VarToString(browser.GetProperty("virtualflash"));
  return own_folder.empty() ? data_folder + "mgames/data/test/" : own_folder;
}

/// The page decodes "&quot;" itself and expects one line, so this is not EscapeJsString. Like that, it leaves nothing
/// that could end the literal.
std::string SetJsonScript(std::string data) {
  // For example, {"a":1} is sent as window.setJSON("{&quot;a&quot;:1}");
  static constexpr std::pair<std::string_view, std::string_view> kReplacements[] = {
      {"\\", "\\\\"}, {"\"", "&quot;"}, {"\n", ""}, {"\r", ""}, {"&amp;", "&"}};
  for (const auto& [from, to] : kReplacements) data = ReplaceAll(data, from, to);
  return "window.setJSON(\"" + data + "\");";
}

}  // namespace

CCheatApplication::CCheatApplication(CBaseHubGame& game, bool virtual_flash)
    : game_(game), browser_(game, CObject(game, "browser_tests").host()) {
  const CChromiumBrowserObject browser = Browser();
  if (!browser) return;
  data_url_ = GetListFolder(browser, virtual_flash) + game.GetSession().GetModuleCode() + ".json";
  // The address is complete by now, as OnBrowserCreated opens it.
  browser.AddHandler(this);
  browser.Activate();
}

CChromiumBrowserObject CCheatApplication::Browser() const {
  return {game_, browser_.get()};
}

void CCheatApplication::ShowWindow() {
  CObject(game_, kWindow).SetVisible(true);
  Browser().Show();
  window_open_ = true;
}

void CCheatApplication::HideWindow() {
  CObject(game_, kWindow).SetVisible(false);
  window_open_ = false;
  Browser().Hide();
}

int CCheatApplication::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar&) {
  if (event == Event::Timer && browser_ && NameOf(game_, source) == kRootName) OnTick();
  if (event == Event::Click && window_open_) HideWindow();
  return kNotHandled;
}

void CCheatApplication::OnTick() {
  Browser().Tick();
}

void CCheatApplication::OnBrowserCreated() {
  Browser().OpenUrl(data_url_);
}

void CCheatApplication::OnLoadEnd(const std::u16string& url, int http_status) {
  // The test page's own load also ends here; its address differs from the list's, so its text is
  // not requested.
  if (http_status == kHttpOk && WideToCodepage(url, kCodepageUtf8) == data_url_) Browser().RequestPageText(u"");
}

void CCheatApplication::OnTextPair(const std::u16string&, const std::u16string& text) {
  // Only the first list is kept; a later text neither replaces it nor reloads the page.
  if (!test_data_.empty()) return;
  // The browser wraps the document in markup of its own.
  const std::string page = WideToCodepage(text, kCodepageUtf8);
  const std::size_t first = page.find('{');
  const std::size_t last = page.rfind('}');
  if (first == std::string::npos || last == std::string::npos) return;
  // With <pre>{"a":1}</pre>, first is 5 and last is 11, so 7 characters are kept.
  test_data_ = page.substr(first, last > first ? last - first + 1 : std::string::npos);
  Browser().OpenUrl(CEngine(game_).GetDataFolderUrl() + "test/TestApplication.html");
}

void CCheatApplication::OnFunctionCall(const CChromiumBrowserFunction& call) {
  if (call.name() != u"_dlNativeGlobalCall") return;
  const std::string function = call.GetArgument(0);
  if (function == "onAppReady") {
    // The list is there already, because OnTextPair stores it before it opens the page.
    Browser().ExecuteScript(SetJsonScript(test_data_));
  } else if (function == "onTestReceived" && call.GetArgCount() >= 2) {
    game_.SendCheat(VarMap({{"cheat", call.GetArgument(1)}}));
    HideWindow();
  }
}

}  // namespace vendrel

// Every way by which an address from a page, the server or the hub reaches one of the module's own browsers, under
// one rule.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/strings.h"
#include "core/web.h"
#include "game/page/vendrel_game.h"
#include "sandbox/common/json.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

/// Steps that hand the text ADDRESS (written there as JSON) to the module and end with the step that loads it, and the
/// effect that loads it, with URL where the address stands. POPUP, CUSTOMPAGE, CONTACT and HISTORY add the skin's
/// objects.
struct BrowserPath {
  const char* name;
  const char* steps;
  const char* effect;
  bool encoded = false;  ///< The page sends the address URL-encoded.
  bool account_page = false;
};

constexpr char kPopup[] =
    R"(add ROOT {"name": "window_popup", "kind": "window", "children": [{"name": "popup_browser", "kind": "browser"}]})";
constexpr char kCustomPage[] =
    R"(add ROOT {"name": "custompage", "children": [{"name": "custompage_browser", "kind": "browser"}]})";
constexpr char kContactWindow[] =
    R"(add ROOT {"name": "window_onlinecontactus2", "children": [{"name": "onlinecontactus2_browser", "kind": "browser"}]})";

constexpr char kHistory[] =
    R"(add ROOT {"name": "window_gamehistory", "children": [{"name": "gamehistory_browser", "kind": "browser"}]})";

const BrowserPath kPaths[] = {
    {"pop-up", "POPUP\nstart\ncommand popup_browser openpopup {\"src\": ADDRESS, \"width\": 400, \"height\": 300}",
     "popup_browser.OpenUrl(URL)", true},
    {"custom page by address", "CUSTOMPAGE\nstart\ncommand custompage_browser custompage {\"url\": ADDRESS}",
     R"(custompage_browser.Navigate([[{"post":"","url":URL}]]))"},
    {"custom page by the hub's pack",
     "CUSTOMPAGE\nstart\nurl-pack tool ADDRESS\ncommand custompage_browser custompage {\"urlid\": \"tool\"}",
     R"(custompage_browser.Navigate([[{"post":"","url":URL}]]))"},
    {"account page by the hub's pack", "url-pack vendrel ADDRESS\nstart",
     R"(browser.Navigate([[{"post":"","url":URL}]]))", false, true},
    {"side bar's pop-up",
     "include side-bar/side_bar.setup\nstart\ncommand sidebar_browser showwindow {\"url\": ADDRESS}",
     "sidebar_popup_browser.OpenUrl(URL)"},
    {"side bar by the hub's pack", "include side-bar/side_bar.setup\nurl-pack sidebar_url ADDRESS\nstart",
     "sidebar_browser.OpenUrl(URL)"},
    {"help window by the hub's pack", "include help/help.setup\nstart\nurl-pack help ADDRESS\nclick button_help\ntick",
     R"(help_browser.Navigate([[{"post":"","url":URL}]]))"},
    {"game history by the hub's pack",
     "HISTORY\nparams {\"gamemode\": 2}\nstart\nurl-pack history ADDRESS\nevent ROOT 2153 gamehistory\ntick",
     R"(gamehistory_browser.Navigate([[{"post":"","url":URL}]]))"},
    {"contact window of the server", "CONTACT\nstart\npacket 7124 0 0 ADDRESS\ntick",
     "onlinecontactus2_browser.OpenUrl(URL)"},
};

/// A text, and what the browser is given for it: nothing when it is refused.
struct BrowserText {
  std::string given;
  std::optional<std::string> loaded;
};

const BrowserText kTexts[] = {
    {"https://a.test/x", "https://a.test/x"},
    {"HTTP://a.test/", "HTTP://a.test/"},
    {"page.html?x=1", "page.html?x=1"},
    {" \t\r\nhttps://a.test/a b\x1B[2J\r\n", "https://a.test/a%20b%1B[2J"},
    {"https://a.test/\xC3\");alert(1);//", "https://a.test/%C3%22);alert(1);//"},
    {"https://a.test/\xE2\x80\xA8<script>", "https://a.test/%E2%80%A8<script>"},
    {"ms-msdt:/id PCWDiagnostic /skip force", std::nullopt},
    {R"(search-ms:query=x&crumb=location:\\evil.test\share)", std::nullopt},
    {"javascript:alert(document.cookie)", std::nullopt},
    {"file:///C:/Windows/System32/calc.exe", std::nullopt},
    {R"(\\evil.test\share\setup.hta)", std::nullopt},
    {"//evil.test/share", std::nullopt},
    {R"(C:\Windows\System32\calc.exe)", std::nullopt},
    {"market://game", std::nullopt},
};

std::string WithText(std::string_view text, std::string_view name, const std::string& value) {
  std::string result(text);
  result.replace(result.find(name), name.size(), value);
  return result;
}

/// The steps with the skin's objects and the text in place.
std::string StepsFor(const BrowserPath& path, const std::string& text) {
  std::string steps = path.steps;
  for (const auto& [name, objects] :
       {std::pair{"POPUP", kPopup}, {"CUSTOMPAGE", kCustomPage}, {"CONTACT", kContactWindow}, {"HISTORY", kHistory}}) {
    if (steps.find(name) != std::string::npos) steps = WithText(steps, name, objects);
  }
  return WithText(steps, "ADDRESS", sandbox::ToJson(CQMVar(path.encoded ? UrlEncode(text) : text))) + "\n";
}

std::string Expectations(const BrowserPath& path, const BrowserText& text) {
  const std::string_view effect = path.effect;
  const std::string browser(effect.substr(0, effect.find('(')));
  if (!text.loaded) {
    return "expect-no " + browser + "(...)\nexpect-any-order engine.WriteLog(2, ...Not opened, no web address: ...)";
  }
  const bool in_tree = effect.find("[[") != std::string_view::npos;
  const std::string url = in_tree ? sandbox::ToJson(CQMVar(*text.loaded)) : sandbox::Quote(*text.loaded);
  return "expect " + WithText(effect, "URL", url) + "\nexpect-no engine.WriteLog(2, ...Not opened...)";
}

IGame* MakeGame(const BrowserPath& path, IEngine* engine, const IQMVar& params) {
  if (path.account_page) return new CVendrelGame(engine, params);
  return new RoundGame(engine, params);
}

TEST(BrowserAddressTest, EveryPathLoadsOnlyWebAndHarmlessRelativeAddresses) {
  for (const BrowserPath& path : kPaths) {
    for (const BrowserText& text : kTexts) {
      SCOPED_TRACE(std::string(path.name) + ": " + text.given);
      sandbox::Player player(
          {.factory = [&path](IEngine* engine, const IQMVar* params) { return MakeGame(path, engine, *params); }});
      EXPECT_EQ(player.Play("include common.setup\n" + StepsFor(path, text.given) + Expectations(path, text)), "");
      EXPECT_EQ(player.Finish(), "");
    }
  }
}

}  // namespace
}  // namespace vendrel

// What the scenarios cannot reach: the view listener and a selection that the caller names; and the shell as this
// process sees it.

#include "features/help/help_window.h"

#include <string>
#include <utility>
#include <vector>

#include "os/shell.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

using HelpWindowTest = HubGameFixture;

// Taking help_browser out of its window and adding it back under ROOT leaves a browser that
// window_help does not contain. The first click finds an empty address list and opens nothing, and
// the second finds two addresses.
TEST_F(HelpWindowTest, OpensTheFirstAddressOutsideWhenTheWindowHasNoBrowser) {
  std::vector<std::string> opened;
  const os::ScopedShellOpen shell([&opened](const os::ShellRequest& request) {
    opened.push_back(request.file);
    return true;
  });
  Play(R"(
      include help/help.setup
      remove help_browser
      add ROOT {"name": "help_browser", "kind": "browser"}
      url-pack help {"urls": []}
      start
      click button_help
      tick
      url-pack help https://a.test/[gamecode] https://b.test/
      click button_help
      tick
      expect-no help_browser....
      expect-hidden window_help)");
  // One exact entry proves both that the empty list opened nothing and that the second address was
  // not tried. The blank in the game code arrives as %20.
  EXPECT_EQ(opened, std::vector<std::string>{"https://a.test/black%20jack"});
}

TEST_F(HelpWindowTest, OpensOutsideOnlyAWebPageOrTheClientsOwnHelpFile) {
  Play(R"(
      include help/help.setup
      remove help_browser
      host {"paths": {"casino.hlp": "/c/my help/casino.hlp"}}
      start)");
  // The second member is what the shell must receive, or null when nothing may open. The help
  // file's path stays raw when it is the whole address, but inside a web address its slashes
  // become %2F. A longer name, a leading blank or a file scheme is enough for refusal.
  const std::pair<const char*, const char*> cases[] = {
      {"[helpfile]", "/c/my help/casino.hlp"},
      {"/c/my help/casino.hlp", "/c/my help/casino.hlp"},
      {"https://help.test/[helpfile]", "https://help.test/%2Fc%2Fmy%20help%2Fcasino.hlp"},
      {"[datadir]/../calc.exe", nullptr},
      {"/c/my help/casino.hlp.exe", nullptr},
      {"file:///[helpfile]", nullptr},
      {" [helpfile]", nullptr},
  };
  for (const auto& [address, opened] : cases) {
    SCOPED_TRACE(address);
    Play(std::string("url-pack help \"") + address + "\"\nclick button_help\ntick\n" +
         (opened ? std::string("expect os.ShellOpen(\"") + opened + "\", ...)" : "expect-no os.ShellOpen(...)"));
  }
}

TEST_F(HelpWindowTest, KeepsANamedSelectionAndPushesItForTheView) {
  Play("include help/help.setup\nstart");
  // A later call with an empty first or last argument leaves the earlier selection alone, so
  // "cards" and "black-jack" are still pushed.
  CHelpWindow help(Game());
  help.OpenGameHelp("black jack", "page", "cards");
  help.OpenGameHelp("", "page", "slots");
  help.OpenGameHelp("reels", "page", "");
  help.OnViewEvent4();
  Play("expect-no help_browser....");
  help.OnViewEvent5();
  Play(R"x(expect help_browser.ExecuteScript("try { menu.initDynamicHelp('cards','black-jack')}catch(e){;}"))x");

  // The same OnViewEvent4 call that had no effect on the browser before this tick writes the menu
  // after it.
  Play("tick");
  Game();
  help.OnViewEvent4();
  Play("expect help_browser.SetElementValue(...)");
}

}  // namespace
}  // namespace vendrel

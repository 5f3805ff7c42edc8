// The hub's buttons and windows, where they reach the desktop or need a game with rounds.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "os/screen.h"
#include "os/shell.h"
#include "sandbox/hub/hub.h"
#include "sandbox/player/hub_extension.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

using HubUiTest = HubGameFixture;

TEST_F(HubUiTest, OpensAnExternalPageOnlyAtAWebAddressWhoeverNamesIt) {
  Play(R"(
      remove window_messagebox
      add ROOT {"name": "custompage_browser", "kind": "browser"}
      url-pack tool tool.exe
      start
      command custompage_browser custompage {"url": "HTTPS://a.test/[realmode]|user=1", "external": "1"}
      expect os.ShellOpen("HTTPS://a.test/0", "", "")
      command custompage_browser custompage {"urlid": "tool", "url": "calc.exe", "external": 1}
      expect hub.ShowMessage("#644...)
      expect-no os.ShellOpen(...)
      event ROOT 2154 {"url": "manual.pdf", "external": 1}
      expect hub.ShowMessage("#644...)
      expect-no os.ShellOpen(...)
      event ROOT 2154 {"url": "http://a.test/", "external": 1}
      expect os.ShellOpen("http://a.test/", "", ""))");
  for (const std::string url : {R"("calc.exe")", R"("\\\\host\\share\\a.exe")", R"("file:///c:/a.exe")", R"("|a=b")",
                                R"(["calc.exe", "https://a.test/"])"}) {
    SCOPED_TRACE(url);
    Play(R"(command custompage_browser custompage {"urlid": "unknown", "external": 1, "url": )" + url + "}");
    Play(R"(expect hub.ShowMessage("#644...))");
    Play("expect-no os.ShellOpen(...)");
  }
}

TEST_F(HubUiTest, OpensTheExternalAddressThatTheFirstRankPointsAt) {
  Play(R"(
      add ROOT {"name": "custompage_browser", "kind": "browser"}
      start
      url-pack link_latest {"urls": ["https://a.test/", "https://b.test/", "https://c.test/"], "ranks": [2, 0, 1]}
      command custompage_browser promotions
      expect os.ShellOpen("https://c.test/", "", "")
      url-pack link_latest {"urls": ["https://a.test/", "https://b.test/"], "ranks": []}
      command custompage_browser promotions
      expect os.ShellOpen("https://a.test/", "", ""))");
}

TEST_F(HubUiTest, OpensTheLinksOfCompPointsInfoBarsAndTheMobileGame) {
  Play(R"(
      add ROOT [{"name": "button_compoints"}, {"name": "button_mobilegame_vendrel"},
                {"name": "infobar_text3"}, {"name": "infobar_text"}]
      start
      url-pack _ HTTP://points.test/
      click button_compoints
      tick
      expect os.ShellOpen("HTTP://points.test/", ...)
      url-pack _ points.exe
      click button_compoints
      tick
      expect-no os.ShellOpen(...)

      url-pack mobiledownload https://m.test/game
      click button_mobilegame_vendrel
      tick
      expect engine.BeginWait(...)
        os.ShellOpen("https://m.test/game", ...)
        engine.EndWait(...)
      expect-no engine.LeaveModule(...)
      url-pack mobiledownload market://game
      click button_mobilegame_vendrel
      tick
      expect-no os.ShellOpen(...)

      info-bar 0 {"messages": ["Old"], "link": "http://old.test/"}
      info-bar 3 {"messages": ["News"], "link": "http://news.test/"}
      click infobar_text3
      expect os.ShellOpen("http://news.test/", ...)
      click infobar_text
      expect-no os.ShellOpen(...)
      session {"gamemode": 0}
      click infobar_text3
      expect engine.PlaySound("button", ...)
      expect-no os.ShellOpen(...))");
}

TEST_F(HubUiTest, FallsBackToTheAccountPageWhenTheMobileDownloadThrows) {
  Play("start");
  const os::ScopedShellOpen shell([](const os::ShellRequest&) -> bool { throw std::runtime_error("no shell"); });
  Play(R"(
      url-pack mobiledownload https://m.test/game
      event ROOT 2153 mobilegame
      tick
      expect engine.EndWait(...)
        ..."gotopage":"MobileGameRequest"...)");
}

TEST_F(HubUiTest, CentresTheHistoryWhenTheScreenSizeIsKnown) {
  std::optional<os::ScreenSize> screen;
  const os::ScopedScreenSize replaced([&] { return screen; });
  Play(R"(
      params {"gamemode": 2}
      add ROOT {"name": "window_gamehistory", "size": [1025, 600], "pos": [7, 7], "children": [
                 {"name": "gamehistory_browser", "kind": "browser"}]}
      url-pack history https://past.test/
      start)");
  const auto expect_position = [&](const std::string& position) {
    Play("event ROOT 2153 gamehistory\ntick\nexpect-state window_gamehistory {\"pos\": " + position + "}");
  };
  expect_position("[7, 7]");
  screen = {1920, 1080};
  expect_position("[447, 240]");
  screen = {1024, 500};
  expect_position("[0, -50]");
}

TEST_F(HubUiTest, LeavesOnInactivityOnlyBetweenRounds) {
  Play(R"(
      setting inactivity_timeout 10 inactivity_warning_timeout 5
      add ROOT {"name": "window_inactivity_timeout", "visible": false, "children": [
                 {"name": "window_inactivity_timeout_ok"}, {"name": "window_inactivity_timeout_cancel"}]}
      start
      wait 8000
      expect-visible window_inactivity_timeout
      click window_inactivity_timeout_cancel
      expect-hidden window_inactivity_timeout
      wait 8000
      expect-no engine.LeaveModule(...)
      expect-visible window_inactivity_timeout)");
  Game().idle = false;
  Play(R"(
      click window_inactivity_timeout_ok
      expect-hidden window_inactivity_timeout
      expect-no engine.CancelLeave(...)
      expect-no engine.LeaveModule(...))");
  Game().idle = true;
  Play(R"(
      wait 10000
      expect engine.LeaveModule("lobby", ...))");
}

TEST_F(HubUiTest, ShowsAnErrorUnderACategoryAndTakesItBack) {
  Play(R"(
      setting errormessage_900 "At most [max]"
      start)");
  Game().ShowCategorizedError(900, 0, 4, true, 1250, "max", true);
  Play("expect messagebox_browser.ExecuteScript(...At most $12.50...)");
  Game().ShowCategorizedError2(5);
  Play("expect-visible window_messagebox");
  Game().ShowCategorizedError2(4);
  Play("expect-hidden window_messagebox\nremove window_messagebox");

  Game().ShowCategorizedError(900, 0, 4, true, 1250, "max", false);
  Play(R"(expect hub.ShowMessage("At most 1250", ...))");
  Game().ShowCategorizedError(900, 0, 4, false, 1250, "max", false);
  Play(R"(expect hub.ShowMessage("At most [max]", ...))");
}

TEST_F(HubUiTest, BlanksAPasswordTagInTheHistoryListingOnly) {
  Play(R"(
      params {"gamemode": 2}
      add ROOT [{"name": "gamehistory_browser", "kind": "browser"}, {"name": "gamehistory_dump", "kind": "text"}]
      url-pack history https://past.test/?p=[password]
      start
      event ROOT 2153 gamehistory)");
  sandbox::HubOf(player_).url_packs["history"].tags["password"] = "s3cret";
  Play(R"(
      tick
      expect gamehistory_dump.SetText(...password = ...)
        gamehistory_browser.Navigate(...p=s3cret...)
      expect-no gamehistory_dump.SetText(...s3cret...))");
}

TEST_F(HubUiTest, SendsACheatOnlyThroughTheSkinsField) {
  Play("start");
  Game().SendCheat(VarMap({{"cheat", "win"}}));
  Play(R"(
      expect-nothing
      add ROOT {"name": "edit_cheat", "kind": "edit"})");
  Game().SendCheat(VarMap({{"cheat", "win"}}));
  Play("expect hub.SendPacket(...win...)");
}

/// Notes the help page that it is asked for.
class HelpedGame final : public CBaseHubGame {
 public:
  HelpedGame(IEngine* engine, const IQMVar& params, std::string& page) : CBaseHubGame(engine, params), page_(page) {}

 private:
  void ShowHelp(const std::string& page_id) override { page_ = page_id; }
  bool OnGamePacket(const CGSPacket&) override { return false; }

  std::string& page_;
};

TEST(HelpButtonTest, ChoosesThePageByMoneyMode) {
  std::string page;
  sandbox::PlayerOptions options;
  options.factory = [&](IEngine* engine, const IQMVar* params) { return new HelpedGame(engine, *params, page); };
  sandbox::Player player(options);
  const auto page_after = [&](std::string_view steps) {
    EXPECT_EQ(player.Play(steps), "");
    return page;
  };
  EXPECT_EQ(page_after(R"(
      include common.setup
      setting help_topic general
      add ROOT {"name": "button_help", "properties": {"pageid_realmode": "real"}}
      start
      click button_help
      expect tracker.TrackEvent(4, "Help", "Click", "lobby", -1)
        engine.PlaySound("button", ...))"),
            "general");
  EXPECT_EQ(page_after("property button_help pageid any\nclick button_help"), "any");
  EXPECT_EQ(page_after(R"(
      session {"gamemode": 2, "modulecode": "ro"}
      click button_help
      expect tracker.TrackEvent(4, "Help", "Click", "ro", -1))"),
            "real");
  EXPECT_EQ(page_after("event ROOT 2153 help"), "general");
  EXPECT_EQ(player.Finish(), "");
}

}  // namespace
}  // namespace vendrel

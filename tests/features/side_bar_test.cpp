// What the account page keeps from the side bar: it answers the resizing of "ROOT" itself.

#include "features/side_bar/side_bar.h"

#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

using SideBarTest = HubGameFixture;

// Only a resize to exactly the game's 800 by 600 is answered; 601 is left alone. ROOT then gets
// the bar's 200 on top, 1000 in all, and the hub is told by a session flag. In screen mode 1
// nothing is resized.
TEST_F(SideBarTest, TakesItsRoomBackWhenTheHostShrinksTheWindowToTheGame) {
  Play(R"(
      include side-bar/side_bar.setup
      start
      command sidebar_browser setsidebar {"width": "200"}
      tick
      resize ROOT 800 601
      expect-result 0
      expect-nothing
      resize ROOT 800 600
      expect hub.SetSessionFlag("s1", "brenmoor_ignore_root_change")
             ROOT.SetSize(1000, 600)
      host {"screen_mode": 1}
      resize ROOT 800 600
      expect-no ROOT.SetSize(...)
  )");
}

TEST_F(SideBarTest, LeavesAResizableWindowAloneAndRemembersItsSize) {
  Play(R"(
      skin {"name": "ROOT", "kind": "window", "size": [800, 600], "style": 262144}
      start
      add ROOT {"name": "sidebar_browser", "kind": "browser"}
  )");
  // The bar is made by hand, so the test decides when it takes its turns.
  CSideBar bar(Game());
  const auto turn = [&] { bar.Update(nullptr, EmptyVar()); };
  bar.OnObjectEvent(&player_.host()["sidebar_browser"], Event::PageCommand,
                    VarMap({{"command", "setsidebar"}, {"params", VarMap({{"width", 200}})}}));
  turn();

  Play("resize ROOT 800 600");
  EXPECT_EQ(bar.OnRootResized(nullptr, EmptyVar()), kHandled);
  Play("expect-no ROOT.SetSize(...)\nresize ROOT 1200 700");
  bar.RecordGameSize(nullptr, EmptyVar());

  Play(R"(host {"screen_mode": 1})");
  turn();
  Play("resize ROOT 1920 1080");
  // A size recorded in screen mode 1 must not replace the 1200 by 700 from before, which comes
  // back when the mode returns to 0.
  bar.RecordGameSize(nullptr, EmptyVar());
  Play(R"(host {"screen_mode": 0})");
  turn();
  Play(R"(expect-state ROOT {"size": [1200, 700]})");
}

}  // namespace
}  // namespace vendrel

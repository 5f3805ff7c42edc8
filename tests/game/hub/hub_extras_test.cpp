// The round counter, which needs a game with rounds, and the contact channel that reaches the desktop.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

using ContactUsTest = HubGameFixture;

TEST_F(ContactUsTest, OpensOnlyWebAndMailAddressesOutside) {
  Play("start");
  for (const std::string address : {"https://help.test/", "HTTP://help.test/", "MailTo:help@help.test"}) {
    Play("packet 7124 0 1 \"" + address + "\"\ntick\nexpect os.ShellOpen(\"" + address + "\", \"\", \"\")");
  }
  for (const std::string address : {"", "calc.exe", R"(\\\\host\\share\\a.exe)", "file:///c:/a.exe", "mailto.exe"}) {
    SCOPED_TRACE(address);
    Play("packet 7124 0 1 \"" + address + "\"\ntick\nexpect-no os.ShellOpen(...)");
  }
}

class RoundCounterTest : public HubGameFixture {
 protected:
  void SetUp() override {
    HubGameFixture::SetUp();
    Play(R"(add ROOT {"name": "edit_roundcount", "kind": "edit"})");
  }

  void ExpectAfterTick(const std::string& text) { Play("tick\nexpect-text edit_roundcount \"" + text + "\""); }

  /// Leaves the game idle again, for the next tick to notice.
  void PlayRound() {
    game_->idle = false;
    Play("tick");
    game_->idle = true;
  }
};

TEST_F(RoundCounterTest, FollowsTheHubOneRoundAtATime) {
  Play("start");
  ExpectAfterTick("0 - 0");
  Play("round 1 0");
  ExpectAfterTick("1 - 1");
  Play("round 1 0\nround 1 0");
  ExpectAfterTick("1 - 3");

  // The game's own round counts only together with one of the hub's, and then once.
  PlayRound();
  ExpectAfterTick("1 - 3");
  PlayRound();
  Play("round 1 0");
  ExpectAfterTick("2 - 4");

  Play("setting flash_vrngame 1\nhub-fail GetGameStatistics");
  PlayRound();
  ExpectAfterTick("3 - 4");
}

TEST_F(RoundCounterTest, StartsAtZeroAfterEarlierRoundsOnlyWithAMovie) {
  Play("round 1 0\nstart");
  ExpectAfterTick("-1 - 1");
  Play(R"(
      release
      add ROOT {"name": "flash_minigame", "kind": "flash"}
      setting flash_minigame_url "http://h/g.swf"
      load
      round 1 0
      start)");
  Play(R"(expect-text edit_roundcount "0 - ...")");
}

}  // namespace
}  // namespace vendrel

// What only other features can ask of the mini game. The rest is in sandbox/scenarios/flash/.

#include "features/flash/flash_mini_game.h"

#include <gtest/gtest.h>

#include "game/page/vendrel_game.h"
#include "sandbox/player/player.h"

namespace vendrel {
namespace {

class FlashMiniGameTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(player_.Play("include flash/flash.setup\nstart"), ""); }
  void TearDown() override { EXPECT_EQ(player_.Finish(), ""); }

  sandbox::PlayerOptions MakeOptions() {
    sandbox::PlayerOptions options;
    options.factory = [this](IEngine* engine, const IQMVar* params) {
      return game_ = new CVendrelGame(engine, *params);
    };
    return options;
  }

  CVendrelGame* game_ = nullptr;
  sandbox::Player player_{MakeOptions()};
};

TEST_F(FlashMiniGameTest, PromoBannerWaitsForTheMovieToRegister) {
  game_->GetFlashMiniGame()->ShowGamePromoBanner(VarList({"banner.swf", 3}));
  EXPECT_EQ(player_.Play(R"(
      wait 1200
      expect-no flash_minigame.CallFunction(...)
      flash-call flash_minigame dlRegisterFlash 1
      wait 2000
      expect-count 1 flash_minigame.CallFunction("flShowGamePromoBanner", "banner.swf", 3)
  )"),
            "");
}

TEST_F(FlashMiniGameTest, LoadingStateEndsAfterTenSeconds) {
  ASSERT_EQ(player_.Play(R"(add ROOT [{"name": "other", "kind": "flash"}, {"name": "gameinfobar_cover"}])"), "");
  EXPECT_EQ(CFlashMiniGame::Create(*game_, "gameinfobar_cover"), nullptr);
  const auto other = CFlashMiniGame::Create(*game_, "other");
  ASSERT_NE(other, nullptr);

  ASSERT_EQ(player_.Play("jump 10000"), "");
  other->Update(nullptr, EmptyVar());
  EXPECT_EQ(player_.Play("expect-hidden gameinfobar_cover\njump 1"), "");
  other->Update(nullptr, EmptyVar());
  EXPECT_EQ(player_.Play("expect-visible gameinfobar_cover"), "");
}

}  // namespace
}  // namespace vendrel

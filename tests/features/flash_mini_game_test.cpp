// What only other features can ask of the mini game. The rest is in sandbox/scenarios/flash/.

#include "features/flash/flash_mini_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "game/base/object_helpers.h"
#include "game/page/vendrel_game.h"
#include "sandbox/common/allocation_faults.h"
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

// The host writes the movie's answer into the module's value inside its own CallFunction, which an exception must not
// cross (the stand-in host fails the run when one does). Whichever allocation fails, the call fails on the module's
// side once the host has returned, or gives the whole answer.
TEST_F(FlashMiniGameTest, AnAnswerThatCannotBeWrittenFailsTheCallAfterTheHostReturns) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  ASSERT_EQ(player_.Play(R"(flash-answer flash_minigame flAnswer {"text": "a text too long for the inline buffer",
                                                                   "list": [1, 2.5, {"three": 3}]})"),
            "");
  const CGraphObject movie(*game_, "flash_minigame");
  CQMVar expected;
  ASSERT_TRUE(CallFlashFunction(movie, "flAnswer", EmptyVar(), expected));
  for (std::uint64_t nth = 1;; ++nth) {
    CQMVar result;
    sandbox::FailAllocationOfThisThread(nth);
    const bool failed = [&] {
      try {
        CallFlashFunction(movie, "flAnswer", EmptyVar(), result);
        return false;
      } catch (const std::bad_alloc&) {
        return true;
      }
    }();
    sandbox::FailAllocationOfThisThread(0);
    ASSERT_EQ(player_.Play("wait 0"), "") << "allocation " << nth;
    if (!failed) {
      EXPECT_EQ(result.Compare(expected), 0);
      break;
    }
  }
}

}  // namespace
}  // namespace vendrel

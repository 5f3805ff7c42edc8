#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "game/entry_guard.h"
#include "game/game.h"
#include "sandbox/player/player.h"

namespace vendrel {
namespace {

/// A game whose Close and destructor run what the test wants.
class HookedGame : public CGame {
 public:
  HookedGame(const IEngine* engine, const IQMVar& params) : CGame(engine, params) {
    if (params.HasChild("throw")) throw std::runtime_error("cannot build");
    current = this;
  }
  ~HookedGame() override {
    if (on_destroy) on_destroy();
    current = nullptr;
  }
  int Close(const std::string&, const IQMVar&) override { return on_close(); }

  static inline HookedGame* current = nullptr;
  std::function<int()> on_close = [] { return 0; };
  std::function<void()> on_destroy;
};

IGame* MakeGuarded(IEngine* engine, const IQMVar* params) {
  return CreateGuardedGame(
      [](const IEngine* host, const IQMVar& copied) -> std::unique_ptr<CGame> {
        return std::make_unique<HookedGame>(host, copied);
      },
      engine, params);
}

TEST(BottomGame, LeavesOnceAndOnlyWhenCloseAgrees) {
  sandbox::Player player({.factory = MakeGuarded});
  ASSERT_EQ(player.Play("start"), "");
  HookedGame::current->on_close = [] { return 1; };
  EXPECT_EQ(player.Play(R"(
      leave-to lobby
      expect-nothing
      leave-to chat {"a": 1} side_window
      expect engine.LeaveModule("chat", {"a":1}, "side_window")
      click ROOT
      expect-result -1
  )"),
            "");
  HookedGame::current->on_close = [] { return 0; };
  EXPECT_EQ(player.Play(R"(
      add ROOT [{"name": "root"}, {"name": ""}]
      event root 1025 {"module": "lobby"}
      expect-result -1
      event "" 1025 {"module": "lobby"}
      expect-result 0
      expect-nothing
      event ROOT 1025 {"module": "lobby", "data": [7]}
      expect engine.LeaveModule("lobby", [7], "")
      leave-to lobby
      expect-result 0
      expect-nothing
      leave-to chat null side_window
      expect-nothing
      click ROOT
      expect-result 0
  )"),
            "");
}

TEST(BottomGame, DoesNotLeaveAgainWhenCloseAlreadyLeft) {
  sandbox::Player player({.factory = MakeGuarded});
  ASSERT_EQ(player.Play("start"), "");
  int closes = 0;
  HookedGame::current->on_close = [&] { return ++closes > 1 ? 0 : player.game().LeaveTo("inner", EmptyVar(), ""); };
  EXPECT_EQ(player.Play("leave-to outer\nexpect-count 1 engine.LeaveModule(...)"), "");
}

TEST(EntryGuard, StopsExceptionsAndLogsThem) {
  sandbox::Host host;
  const CQMVar params = VarMap({{"throw", 1}});
  EXPECT_EQ(MakeGuarded(&host.engine(), &params), nullptr);
  EXPECT_EQ(host.Audit(), "Unhandled exception in Initialize: cannot build\n");
  EXPECT_EQ(MakeGuarded(nullptr, nullptr), nullptr);

  IGame* game = MakeGuarded(&host.engine(), nullptr);
  ASSERT_NE(game, nullptr);
  HookedGame::current->on_close = []() -> int { throw 7; };
  EXPECT_EQ(game->Close("lobby", params), -1);
  EXPECT_EQ(game->LeaveTo("lobby", params, ""), -1);
  EXPECT_EQ(game->OnModuleMessage(nullptr, params), -1);
  EXPECT_EQ(game->OnObjectEvent(&host["ROOT"], Event::ModuleMessage, params), -1);
  EXPECT_EQ(host.transcript().Find("engine.WriteLog(1, \"Unhandled exception in ...: unknown exception\")").size(), 4u);
  game->Release();
  EXPECT_EQ(HookedGame::current, nullptr);
}

TEST(EntryGuard, DefersANestedReleaseAndShieldsTheDyingGame) {
  sandbox::Host host;
  IGame* game = MakeGuarded(&host.engine(), nullptr);
  const auto click = [&] { return game->OnObjectEvent(&host["ROOT"], Event::Click, EmptyVar()); };
  HookedGame::current->on_close = [&] {
    EXPECT_EQ(click(), kNotHandled);
    game->Release();
    EXPECT_EQ(click(), kHandled);
    EXPECT_NE(HookedGame::current, nullptr);
    return 0;
  };
  HookedGame::current->on_destroy = [&] { EXPECT_EQ(click(), kHandled); };
  EXPECT_EQ(game->LeaveTo("lobby", EmptyVar(), ""), 0);
  EXPECT_EQ(HookedGame::current, nullptr);
}

TEST(EntryGuard, RefusesAStartInsideAnotherCall) {
  sandbox::Host host;
  IGame* game = MakeGuarded(&host.engine(), nullptr);
  IGraphObject& root = host["ROOT"];
  HookedGame::current->on_close = [&] {
    EXPECT_EQ(game->Start(&root, EmptyVar()), -1);
    EXPECT_EQ(game->OnObjectEvent(&root, Event::Create, EmptyVar()), -1);
    // Other events still nest.
    EXPECT_EQ(game->OnObjectEvent(&root, Event::Click, EmptyVar()), kNotHandled);
    return 1;
  };
  EXPECT_EQ(game->Close("lobby", EmptyVar()), 1);
  EXPECT_EQ(host.transcript().Take(),
            (sandbox::Transcript::Lines{"engine.WriteLog(2, \"Refused Start inside another call\")",
                                        "engine.WriteLog(2, \"Refused the Create event inside another call\")"}));
  EXPECT_EQ(game->Start(&root, EmptyVar()), 0);
  EXPECT_EQ(game->OnObjectEvent(&root, Event::Create, EmptyVar()), 0);
  game->Release();
  EXPECT_EQ(host.Audit(), "");
}

}  // namespace
}  // namespace vendrel

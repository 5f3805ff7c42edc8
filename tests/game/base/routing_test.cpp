// The base game's events, tick, callbacks and triggers.

#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/trigger.h"
#include "host/object.h"
#include "host/object_tree.h"
#include "tests/game/base/base_game_fixture.h"

namespace vendrel {
namespace {

using BaseGameEvents = BaseGameFixture;
using BaseGameTick = BaseGameFixture;

// Clicking "t" hides "hint", so the line hint.SetVisible(false) proves that a click reached the
// widgets. The object with the empty name serves as a source that the game must ignore.
constexpr char kHintTrigger[] = R"([{"name": "hint"}, {"name": "other"}, {"name": ""},
    {"name": "t", "properties": {"component-type": "trigger", "hideonclick": ["hint"]}}])";

// The bar and its background differ in both width and height, so a test can tell which of the two
// each dimension of the resized bar comes from.
constexpr char kDownloadWindow[] = R"([{"name": "window_downloadgame", "visible": 0,
    "properties": {"component-type": "smart"}, "children": [
      {"name": "downloadgame_text"}, {"name": "window_downloadgame_cancel"},
      {"name": "download_inprogress_bar", "size": [1, 9]},
      {"name": "download_inprogress_background", "size": [200, 12]}]}])";
// The pair holds the bytes still to load and the total: 512000 / 1024 gives the 500 KB that the
// text shows.
constexpr char kDownloading[] = R"({"downloads": {"slots": [512000, 2048000]}, "settings": {"txt_dl_left": "%d KB"}})";

TEST_F(BaseGameEvents, StartPlaysTheMusicAndKeepsTheTickAlive) {
  Load(R"([{"name": "gamehistory_browser", "kind": "chromium"}])", R"({"settings": {"window_size": [1024, 0]}})");
  game_->hub_values["music"] = "1";
  EXPECT_EQ(Raw("ROOT").Raise(Event::Create), kHandled);
  EXPECT_EQ(Take(), (Lines{R"(engine.PlaySound("intro", 0, 0, -1))", R"(engine.PlaySound("ambient", 1, 0, 1))",
                           "gamehistory_browser.Activate()", "ROOT.SetTimer(50)"}));
  EXPECT_EQ(game_->GetWindowSize(), (Size{1024, 0}));

  host_->Advance(150);
  // Each timer of the root asks for the next one, so 150 ms hold three ticks of 50. Without that
  // request the game would stop after the first.
  EXPECT_EQ(Take(), Lines(3, "ROOT.SetTimer(50)"));
  EXPECT_EQ(Raw("gamehistory_browser").Raise(Event::Timer), kNotHandled);

  // The fallback of 800 by 600 applies when both sizes are 0; the single 0 above was kept. The
  // size is read anew at each start.
  Configure(R"({"settings": {"window_size": [0, 0]}})");
  game_->Start(static_cast<IGraphObject*>(nullptr), EmptyVar());
  EXPECT_EQ(game_->GetWindowSize(), (Size{800, 600}));
}

TEST_F(BaseGameEvents, NestedEventsSkipTheWidgetsUnlessAWidgetRoutesThem) {
  Start(kHintTrigger);
  game_->on_event = [&](IGraphObject* source, Event, const IQMVar&) {
    // This click arrives while the one on "other" is still being handled, which makes it a nested
    // event.
    if (NameOf(*game_, source) == "other") Raw("t").Click();
  };
  Raw("other").Click();
  EXPECT_EQ(Take("hint..."), Lines{});

  game_->RouteObjectEvent(&Raw("t"), Event::Click, EmptyVar());
  EXPECT_EQ(Take("hint..."), Lines{"hint.SetVisible(false)"});
}

TEST_F(BaseGameEvents, AnExceptionDoesNotLeaveLaterEventsNested) {
  Start(kHintTrigger);
  game_->on_event = [](IGraphObject*, Event, const IQMVar&) { throw std::runtime_error("handler"); };
  EXPECT_THROW(Raw("other").Click(), std::runtime_error);
  game_->on_event = nullptr;
  // If the exception had left the first click marked as still running, this one would count as
  // nested, skip the trigger and leave "hint" alone. The throwing handler has to go first, or it
  // would throw here too.
  Raw("t").Click();
  EXPECT_EQ(Take("hint..."), Lines{"hint.SetVisible(false)"});
}

// Two timers of other objects than the root that arrive inside one call both wait for it to end, and then each comes in
// its own turn of the deferred work, which the one before asks for.
TEST_F(BaseGameEvents, TimersInsideACallEachRunOnceItHasEnded) {
  Start(kHintTrigger);
  // This replaces the sink set by the fixture, which calls the game directly. Going through the
  // entry gate marks the click as a running call, so that the timers raised during it have
  // something to wait for.
  host_->SetEventSink([this](IGraphObject* source, Event event, const IQMVar& param) {
    int answer = kNotHandled;
    game_->GetEntryGate().Pass("OnObjectEvent", [&] { answer = game_->OnObjectEvent(source, event, param); });
    return answer;
  });
  std::vector<std::string> timers;
  game_->on_event = [&](IGraphObject* source, Event event, const IQMVar&) {
    if (event == Event::Timer) timers.emplace_back(NameOf(*game_, source));
    if (event == Event::Click && NameOf(*game_, source) == "other") {
      Raw("hint").Raise(Event::Timer);
      Raw("other").Raise(Event::Timer);
      // Both timers have been raised by now but must not have reached the handlers, since the
      // click has not returned.
      EXPECT_EQ(timers, std::vector<std::string>{});
    }
  };
  Raw("other").Click();
  EXPECT_EQ(timers, (std::vector<std::string>{"hint", "other"}));
}

TEST_F(BaseGameEvents, IgnoresNamelessSourcesAndEverythingAfterTheClose) {
  Start(kHintTrigger);
  // From here on, an event that gets through from any source but the root fails the test, which
  // covers the null source, the nameless child and the late click on "t".
  game_->on_event = [this](IGraphObject* source, Event, const IQMVar&) { EXPECT_EQ(NameOf(*game_, source), "ROOT"); };
  EXPECT_EQ(game_->OnObjectEvent(static_cast<IGraphObject*>(nullptr), Event::Click, EmptyVar()), kHandled);
  EXPECT_EQ(Raw("ROOT").children()[2]->Click(), kHandled);
  Raw("ROOT").Raise(Event::Activate, Json(R"("0")"));
  EXPECT_FALSE(game_->IsActive());

  // Leaving for another module closes the game. What follows may still be called but must do
  // nothing.
  Raw("ROOT").Raise(Event::ModuleMessage, Json(R"({"module": "lobby", "data": 1})"));
  EXPECT_EQ(Take(), Lines{R"(engine.LeaveModule("lobby", 1, ""))"});

  // The count is taken after the close and compared at the end, so a single call to the host by
  // any of the steps between fails the test.
  const std::uint64_t calls = host_->call_count();
  // With sounds, music and voices switched on, the silence below cannot be put down to the
  // settings.
  game_->hub_values = {{"sounds", "1"}, {"music", "1"}, {"dealervoices", "1"}};
  EXPECT_EQ(Raw("t").Click(), kHandled);
  Tick();
  EXPECT_EQ(game_->GetInt64Option("any", 5), 5);
  EXPECT_EQ(game_->ResolvePath("a") + game_->GetGameName("a", false), "");
  game_->PlayClickSound();
  game_->PlayMusic("a");
  game_->PlayDealerVoice("a", kNoSound, 0);
  game_->RequestAttention(true);
  game_->OnCommand(nullptr, Json(R"({"command": "setgameplatform"})"));
  game_->ShowHelp("a");
  EXPECT_EQ(host_->call_count(), calls);
}

TEST_F(BaseGameEvents, PointerEventsCarryMovedUntilThePointerEntersAnObject) {
  Start(kHintTrigger);
  bool moved = false;
  // The handler notes what each event carries, and an event without the mark reads as not moved.
  game_->on_event = [&](IGraphObject*, Event, const IQMVar& param) { moved = param.FindChild("moved").GetInt() == 1; };
  const struct {
    Event event;
    int keys;
    bool dragging;
    // A move reports whether the pointer had moved before it, not the move itself: step 5 reads
    // false after the enter of step 4 cleared the mark, but lets the enter of step 7 read true.
    // Step 8, a second enter in a row, reads false again. Clicks and wheel turns read false
    // without clearing anything, as step 3 shows. In step 9 the registry's hint alone makes it
    // true.
    bool moved;
  } steps[] = {
      {Event::PointerMove, 1, false, false},  {Event::PointerMove, 32, false, true},
      {Event::Click, 0, false, false},        {Event::PointerMove, 0, false, true},
      {Event::PointerEnter, 0, false, true},  {Event::PointerMove, 0, false, false},
      {Event::Wheel, 0, false, false},        {Event::PointerEnter, 0, false, true},
      {Event::PointerEnter, 0, false, false}, {Event::PointerEnter, 0, true, true},
  };
  for (const auto& step : steps) {
    game_->GetRegistry().SetPointerMovedHint(step.dragging);
    Raw("other").Raise(step.event, VarList({1, 2, step.keys}));
    EXPECT_EQ(moved, step.moved) << "step " << &step - steps;
  }
}

TEST_F(BaseGameTick, RunsOneCallbackInTheOrderOfScheduling) {
  Start();
  std::string ran;
  const auto note = [&](const IQMVar& param) { ran += param.GetString(); };
  CQMVar param = "a";
  game_->AddCallback(45, note, param);
  // The callback must run with the value from the time of scheduling, so the result has "a" and
  // not "changed".
  param = "changed";
  game_->AddCallback(5000, note, CQMVar("never"));
  // A negative delay is due at once, but the callback still comes after "a", which was scheduled
  // earlier and is also due by the first tick at 50 ms.
  game_->AddCallback(-7, [&](const IQMVar&) {
    ran += "b";
    // A callback may schedule another while it runs. The new one waits for the next tick, even
    // with a delay of 0.
    game_->AddCallback(0, note, CQMVar("c"));
  });
  for (const char* expected : {"a", "ab", "abc", "abc"}) {
    Tick();
    EXPECT_EQ(ran, expected);
  }
}

// The clock reads 0 once the module has left, which late in the clock's cycle lies after every deadline: a tick whose
// own timer's setting leaves would still run a callback.
TEST_F(BaseGameTick, RunsNoCallbackOnceTheModuleHasLeft) {
  Start();
  // The deadline becomes 0xF00003E8. Seen from there, a clock that reads 0 is 0x0FFFFC18 ms ahead,
  // less than half the cycle, and so counts as past it.
  host_->clock().Set(0xF0000000U);
  bool ran = false;
  game_->AddCallback(1000, [&](const IQMVar&) { ran = true; });
  game_->LeaveTo("lobby", EmptyVar(), "");
  ASSERT_TRUE(game_->HasLeft());
  game_->RunDueCallbacks();
  EXPECT_FALSE(ran);
}

TEST_F(BaseGameTick, TimesSurviveTheWrapOfTheClock) {
  // The game is loaded but not started, so no root timer runs the callbacks on its own and the
  // test decides when they are due.
  Load();
  CTimedTrigger trigger(*game_);
  trigger.SetTime(3000);
  // Adding 3000 to the second start crosses 0x80000000, where a signed comparison would flip, and
  // adding it to the third wraps round to 0xAB8.
  for (const std::uint32_t start : {0U, 0x7FFFFF00U, 0xFFFFFF00U}) {
    host_->clock().Set(start);
    int calls = 0;
    game_->AddCallback(3000, [&](const IQMVar&) { ++calls; });
    trigger.Start(true);
    // The steps add up to 0, 2999 and 3000 ms, so the callback and the trigger must both fire
    // exactly at the deadline and not 1 ms before.
    for (const int step : {0, 2999, 1}) {
      host_->Advance(step);
      game_->RunDueCallbacks();
      EXPECT_EQ(calls, step == 1) << start;
      EXPECT_EQ(trigger.Tick(), step == 1) << start;
    }
    EXPECT_FALSE(trigger.IsRunning());
  }

  trigger.Start(true);
  host_->Advance(2000);
  // After 2000 of 3000 ms there are 1000 left. The new value replaces that rest and counts from
  // now, so the trigger fires 500 ms later.
  trigger.SetRemaining(500);
  host_->Advance(499);
  EXPECT_FALSE(trigger.Tick());
  host_->Advance(1);
  EXPECT_TRUE(trigger.Tick());
}

TEST(Trigger, FiresOnceAfterItsPeriodOfEnabledTicks) {
  // Each character is one tick, "!" where the trigger fires. Period 3 fires on the third tick and
  // then stays quiet, 0 does not fire, and -2 behaves like 1.
  const std::pair<int, std::string> cases[] = {{3, "--!-"}, {1, "!---"}, {0, "----"}, {-2, "!---"}};
  for (const auto& [period, expected] : cases) {
    CTrigger trigger(period);
    trigger.Start(true);
    trigger.SetEnabled(false);
    // A tick while disabled must not count toward the period; otherwise period 3 would fire on the
    // second tick below.
    EXPECT_FALSE(trigger.Tick());
    trigger.SetEnabled(true);
    std::string fired;
    while (fired.size() < expected.size()) fired += trigger.Tick() ? '!' : '-';
    EXPECT_EQ(fired, expected);
  }
}

TEST_F(BaseGameTick, ShowsTheDownloadAndLeavesWhenItIsComplete) {
  Start(kDownloadWindow, kDownloading);
  game_->LeaveAfterDownload("slots", CQMVar(7), "");
  // 1536000 of 2048000 bytes are loaded, three quarters, so the bar gets 150 of the background's
  // 200 and keeps its own height of 9. The window is filled before it becomes visible.
  EXPECT_EQ(Take(), (Lines{R"(downloadgame_text.SetText("500 KB"))", "download_inprogress_bar.SetSize(150, 9)",
                           "window_downloadgame.SetVisible(true)"}));

  // The format is the host's, and only its first integer conversion may read the number.
  Configure(R"({"downloads": {"slots": [1023, 2048000]}, "settings": {"txt_dl_left": "%s<%I64d>%d%f%%"}})");
  Tick();
  // 1023 bytes round down to 0 KB, which goes into %I64d. The %s, the second integer and the %f
  // yield nothing, and %% becomes a single percent sign.
  EXPECT_EQ(Raw("downloadgame_text").attributes().text, "<0>%");
  EXPECT_FALSE(game_->HasLeft());

  // Nothing left to load means complete. The next tick hides the window and leaves with the
  // parameter 7 given at the request.
  Configure(R"({"downloads": {"slots": [0, 2048000]}})");
  Tick();
  EXPECT_FALSE(Raw("window_downloadgame").attributes().visible);
  EXPECT_EQ(Take("engine..."), Lines{R"(engine.LeaveModule("slots", 7, ""))"});
  EXPECT_TRUE(game_->HasLeft());
}

TEST_F(BaseGameTick, ACancelledDownloadNeverLeaves) {
  Start(kDownloadWindow, kDownloading);
  game_->LeaveAfterDownload("slots", EmptyVar(), "");
  // The download is complete before the click, but no tick has noticed yet. Cancelling must
  // therefore drop the request itself, or one of the ten ticks below would leave.
  Configure(R"({"downloads": {"slots": [0, 2048000]}})");
  Raw("window_downloadgame_cancel").Click();
  EXPECT_FALSE(Raw("window_downloadgame").attributes().visible);
  host_->Advance(500);
  EXPECT_EQ(Take("engine..."), Lines{});
}

TEST_F(BaseGameTick, LeavesOnceForAnotherWindowEvenWithoutADownloadWindow) {
  Start();
  game_->LeaveAfterDownload("slots", CQMVar(7), "second");
  // Ten ticks pass but only one leave may appear, so the request has to be used up by the first.
  // As the target is another window, this game stays open.
  host_->Advance(500);
  EXPECT_EQ(Take("engine..."), Lines{R"(engine.LeaveModule("slots", 7, "second"))"});
  EXPECT_FALSE(game_->HasLeft());
}

}  // namespace
}  // namespace vendrel

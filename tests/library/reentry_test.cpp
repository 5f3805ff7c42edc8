#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sandbox/hub/hub.h"
#include "sandbox/player/hub_extension.h"
#include "sandbox/player/player.h"

// The host and the hub call the module back from inside the calls that the module makes to them: through IGame, and
// through the browser handlers and lobby listeners that the module hands out. Each case makes such a call, re-enters
// from inside it, and looks at what the module did then; the sanitizer and the host's rules look at the rest.

namespace vendrel {
namespace {

/// A call that the module makes to the host or the hub, and how to bring it about.
struct Door {
  const char* name;
  const char* set_up;
  const char* call;  ///< The effect, as a pattern.
  const char* step;  ///< What makes the module call it.
  /// A host call that the same handler makes after the door, with host interfaces taken before it; null for none.
  /// Once the module has left inside the door, it never comes.
  const char* after = nullptr;
  /// A step that calls the door's handler once more, not through IGame; null for none.
  const char* again = nullptr;
  /// What a click from inside the call closes, which ends what the call is working on; null for none.
  const char* closes = nullptr;
};

// Where the tick and a window poll the hub for URL packs, each poll a door of its own.
constexpr char kLoginBanner[] = R"(
    include common.setup
    add ROOT [{"name": "loginbanner", "kind": "browser"}]
    url-pack loginbanner https://ads.test/
    start
 )";
constexpr char kOperatorDeposit[] = R"(
    include hub-ui/bare.setup
    add ROOT [{"name": "button_dunmarrow_deposit"},
              {"name": "window_dunmarrow_quickdeposit", "children": [
                {"name": "dunmarrow_quickdeposit_browser", "kind": "chromium"},
                {"name": "button_dunmarrow_quickdeposit_close"}]}]
    url-pack zdquickdeposit https://pay.test/
    setting dunmarrow_deposit 1 dunmarrow_deposit_config 1
    start
 )";
const std::string kOperatorDepositAsked = std::string(kOperatorDeposit) + "click button_dunmarrow_deposit\n";
constexpr char kDepositClose[] = "button_dunmarrow_quickdeposit_close";

const Door kDoors[] = {
    {"LoadEnd", R"(
        include common.setup
        server-config {"language": "de"}
        add ROOT [{"name": "window_news", "children": [
                    {"name": "news", "kind": "chromium",
                     "properties": {"component-type": "smartbrowser", "url": "http://news.test/"}}]}]
        start
     )",
     "news.ExecuteScript(...)", "page-load news"},
    {"AddHandler", R"(
        include common.setup
        add ROOT [{"name": "window_news", "children": [
                    {"name": "news", "kind": "chromium",
                     "properties": {"component-type": "smartbrowser", "url": "http://news.test/"}}]}]
     )",
     "news.AddHandler(...)", "start", "news.Activate()"},
    {"FunctionCall", R"(
        include test-page/test_page.setup
        start
        event ROOT 2153 cheat
     )",
     "edit_cheat.SetText(...)", "page-call browser_tests _dlNativeGlobalCall onTestReceived ace",
     "engine.PlaySound(\"button\", ...)", "page-call browser_tests _dlNativeGlobalCall onTestReceived ace"},
    {"BrowserCreated", R"(
        include test-page/test_page.setup
        start
     )",
     "browser_tests.OpenUrl(...)", "page-created browser_tests"},
    {"LobbyListener", R"(
        include common.setup
        include help/help.setup
        start
        click button_help
        tick
        lobby {"categories": [{"id": "c", "name": "C", "children": [{"id": "g", "children": [{"help": "h"}]}]}]}
     )",
     "help_browser.SetElementValue(...)", "lobby-event 11", "help_browser.ExecuteScript(...)"},
    {"Start", R"(
        include common.setup
        add ROOT [{"name": "infobar1", "children": [
                    {"name": "infobar_anim1", "kind": "effect", "children": [{"name": "infobar_text1", "kind": "text"}]}]}]
        info-bar 1 {"messages": ["One"], "speed": 40}
        hub-fail DismissInfoBarItem
     )",
     "infobar_anim1.AddKey(...)", "start", "infobar_anim1.SetTime(0)"},
    {"FadeKeys", R"(
        include common.setup
        add ROOT [{"name": "window_chatbubble1", "visible": false, "children": [{"name": "chatbubble_text1", "kind": "text"}]},
                  {"name": "window_chatbubble2", "kind": "effect", "visible": false}]
        start
        packet 2 0 2 "" ""
        tick
        wait 2950
     )",
     "window_chatbubble2.AddKey(...)", "tick", "window_chatbubble2.SetTime(0)"},
    {"SlideKeys", R"(
        include widgets/widgets.setup
        start
     )",
     "panel.AddKey(...)", "click t", "panel.Play(true)"},
    // Calls to the hub that a nested tick or click used to pull the request from under.
    {"UrlPackPoll", kLoginBanner, "hub.GetUrlPack", "tick"},
    {"UrlPackRelease", kLoginBanner, "hub.ReleaseUrlPack(\"loginbanner\")", "tick"},
    {"DepositRequest", kOperatorDeposit, "hub.RequestUrlPack(\"zdquickdeposit\", ...)",
     "click button_dunmarrow_deposit", nullptr, nullptr, kDepositClose},
    {"DepositPoll", kOperatorDepositAsked.c_str(), "hub.GetUrlPack", "tick", nullptr, nullptr, kDepositClose},
    {"DepositRelease", kOperatorDepositAsked.c_str(), "hub.ReleaseUrlPack(\"zdquickdeposit\")", "tick", nullptr,
     nullptr, kDepositClose},
};

/// What the host does from inside the call: the steps of further `reenter`s, the first of them inside the call itself
/// and each further one inside a call that the one before made. Then what must hold after the outermost call. In the
/// texts, "$after", "$again" and "$closes" stand for those parts of the door, and only a door that has them takes the
/// reentry.
struct Reentry {
  const char* name;
  std::vector<std::pair<const char*, const char*>> steps;  ///< The call to wait for (null: the door's), the step.
  const char* check;
  bool releases;
  bool leaves = false;  ///< The module has left the host once the steps have run.
};

const Reentry kReentries[] = {
    {"Release", {{nullptr, "release"}}, "", true},
    {"LeaveToThenRelease",
     {{nullptr, "leave-to lobby"}, {"engine.LeaveModule(...)", "release"}},
     "expect-any-order engine.LeaveModule(\"lobby\", ...)",
     true,
     true},
    {"LeaveTo", {{nullptr, "leave-to lobby"}}, "expect-any-order engine.LeaveModule(\"lobby\", ...)", false, true},
    {"TickThenRelease", {{nullptr, "tick"}, {"ROOT.SetTimer(...)", "release"}}, "", true},
    {"Start",
     {{nullptr, "call-start"}},
     "expect-any-order engine.WriteLog(2, \"Refused Start inside another call\")",
     false},
    {"Create",
     {{nullptr, "event ROOT 1"}},
     "expect-any-order engine.WriteLog(2, \"Refused the Create event inside another call\")",
     false},
    // A nested timer waits for the outermost call, and its tick then asks for the next one.
    {"Tick", {{nullptr, "tick"}}, "expect-any-order ROOT.SetTimer(50)", false},
    {"Click", {{nullptr, "click $closes"}}, "", false},
    // What the module writes to the host's log it writes only while it is in the host.
    {"LeaveToThenStart",
     {{nullptr, "leave-to lobby"}, {"engine.LeaveModule(...)", "call-start"}},
     "expect-no engine.WriteLog(2, \"Refused Start inside another call\")",
     false,
     true},
    // Once released, the module's own handlers turn the host away as IGame does.
    {"ReleaseThenAgain", {{nullptr, "release"}, {"$after", "$again"}}, "expect-count 1 $call", true},
};

/// The text with the door's parts in place of their names; nothing when the door lacks one of them.
std::optional<std::string> Fill(const char* text, const Door& door) {
  const std::pair<std::string_view, const char*> parts[] = {
      {"$call", door.call}, {"$after", door.after}, {"$again", door.again}, {"$closes", door.closes}};
  std::string filled = text;
  for (const auto& [name, part] : parts) {
    const std::size_t at = filled.find(name);
    if (at == std::string::npos) continue;
    if (!part) return std::nullopt;
    filled.replace(at, name.size(), part);
  }
  return filled;
}

/// Whether every text of the reentry can be filled in from the door.
bool Fits(const Reentry& reentry, const Door& door) {
  if (!Fill(reentry.check, door)) return false;
  return std::all_of(reentry.steps.begin(), reentry.steps.end(), [&](const auto& step) {
    return (!step.first || Fill(step.first, door)) && Fill(step.second, door);
  });
}

struct Case {
  const Door* door;
  const Reentry* reentry;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Door& door : kDoors) {
    for (const Reentry& reentry : kReentries) {
      // Through IGame a nested Release already waited; what the start rebuilds is the point there.
      if (std::string(door.name) == "Start" && reentry.releases) continue;
      if (Fits(reentry, door)) cases.push_back({&door, &reentry});
    }
  }
  return cases;
}

class ReenteredModule : public testing::TestWithParam<Case> {};

TEST_P(ReenteredModule, HoldsTogetherUntilTheOutermostCallReturns) {
  const Door& door = *GetParam().door;
  const Reentry& reentry = *GetParam().reentry;
  sandbox::Player player;
  ASSERT_EQ(player.Play(door.set_up), "");
  for (const auto& [call, step] : reentry.steps) {
    ASSERT_EQ(player.Play("reenter " + *Fill(call ? call : door.call, door) + "\n  " + *Fill(step, door)), "");
  }
  sandbox::CallGate& hub_calls = sandbox::HubOf(player).calls;
  hub_calls.ResetCounts();
  ASSERT_EQ(player.Play(door.step), "");
  if (const std::string_view read = door.call; !read.ends_with(')')) {
    // A call that leaves no line, of which the hub counts those since the set-up.
    EXPECT_GT(hub_calls.Count(read.substr(read.find('.') + 1)), 0) << "the door was not reached";
  } else {
    EXPECT_EQ(player.Play(std::string("expect-any-order ") + door.call), "") << "the door was not reached";
  }
  EXPECT_EQ(player.Play(*Fill(reentry.check, door)), "");
  if (reentry.leaves && door.after) {
    EXPECT_EQ(player.Play(std::string("expect-no ") + door.after), "") << "a host call after leaving";
  }
  EXPECT_EQ(player.IsLoaded(), !reentry.releases);
  EXPECT_EQ(player.Finish(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryDoor, ReenteredModule, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.door->name) + "_" + param.param.reentry->name;
                         });

}  // namespace
}  // namespace vendrel

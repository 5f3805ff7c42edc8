/*
 * Tests the scenario player from its text input to its reports, using a small module that turns
 * events into visible effects. Play runs steps and returns an empty string or a report of the
 * first fault; Finish then reports what is left unbalanced. One Player keeps its skin, module and
 * settings between Play calls, so tests either continue a scenario on the same player or make a
 * new one for each case. Several tests write files to a temporary folder to check includes, fault
 * positions and the shared file cache.
 */
#include "sandbox/player/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "os/shell.h"
#include "tests/support/idle_game.h"
#include "tests/support/temp_folder.h"
#include "vendrel/flash_object.h"

namespace vendrel::sandbox {
namespace {

/// Shows every event on its source, answers a movie with its own call, and misbehaves on request.
class EchoGame final : public IdleGame {
 public:
  explicit EchoGame(IEngine& engine) : engine_(engine) {}

  void Release() override { delete this; }
  int OnObjectEvent(IGraphObject* source, Event event, const IQMVar& param) override {
    // The font text carries the event's number and its parameter as JSON, so scenarios can check
    // what was delivered: event 1 without a parameter gives "1 null". SetFont comes before
    // SetVisible, and the expected effects below rely on that order.
    source->SetFont((Show(event) + ' ' + ToJson(param)).c_str());
    source->SetVisible(false);
    // The source is asked for its Flash interface only on this event, which scenarios must
    // therefore send to an object of kind "flash".
    if (event == Event::FlashCall) QueryInterface<IFlashObject>(source)->SetReturnValue(param);
    // Left without a matching Release, so that event 16 gives the reference check something to
    // find.
    if (event == Event::Close) engine_.AddRef();
    // Must stay the last use of this object: a scenario can nest a `release` inside this call, and
    // Release deletes the game.
    if (event == Event::DoubleClick) os::ShellOpen({.file = "http://a.test/"});
    return kHandled;
  }

 private:
  IEngine& engine_;
};

PlayerOptions Echo() {
  return {.factory = [](IEngine* engine, const IQMVar*) { return new EchoGame(*engine); }};
}

// In patterns "..." stands for any text, also inside JSON strings: "t...t" fits "text". An
// expected object may leave keys out, as "c" here, and null fits a key that is absent, as "d".
// After `release`, `start` brings in a new module, whose first event gives the two effects on ROOT
// that the last step counts.
TEST(ScenarioPlayer, DeliversStepsAndChecksExpectations) {
  Player player(Echo());
  EXPECT_EQ(player.Play(R"(
      add ROOT [
        {"name": "page", "kind": "chromium"},
        # A comment inside a step.
        {"name": "movie", "kind": "flash"}
      ]
      setting volume 3 tree {"a": {"b": "text", "c": 1}}
      expect-setting tree {"a": {"b": "t...t", "d": null}}
      load
      command page deposit {"amount": "1.50"}
      expect
        page.SetFont(`1533 {"command":"deposit","params":{"amount":"1.50"}}`)
        ....SetVisible(false)
      expect-no movie....
      expect-hidden page
      flash-call movie dlBet "300" 2
      expect-result {"method": "dlBet", "args": ["300", 2]}
      type page 007.50
      expect-text page "007.50"
      event page 515
      expect os.ShellOpen("http://a.test/", "", "")
      release
      start
      expect-count 2 ROOT....
  )"),
            "");
  EXPECT_EQ(player.Finish(), "");
}

TEST(ScenarioPlayer, SaysWhereAndWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"\n# note\nfly", R"(s:3: unknown step "fly")"},
      {"click ROOT", "s:1: no module is loaded"},
      {"load\nclick nothing", R"(s:2: the skin has no "nothing")"},
      {"wait soon", R"(s:1: expected a whole number, not "soon")"},
      {"wait", "s:1: an argument is missing for: wait MILLISECONDS"},
      {"expect-count 2", "s:1: an argument is missing for: expect-count COUNT PATTERN"},
      {"wait 1 2", "s:1: too many arguments for: wait MILLISECONDS"},
      {"add ROOT [\n  {},\n  {\"kind\": \"lever\"}]", R"(s:3: unknown kind "lever")"},
      {"\nskin {\n  \"size\": 5}", R"(s:3: "size" must be a list of two numbers)"},
      {"skin {\n  \"a\" 1}", R"(s:2:7: expected ':' after "a")"},
      {"\n    skin {\"a\" 1}", R"(s:2:15: expected ':' after "a")"},
      {"skin {\"a\": [1,", "s:1:15: expected a value, but the step ends"},
      {"skin [{\"name\": \"x\"}]", "s:1: the skin must be an object, not a list"},
      {"include nothing.setup", "s:1: cannot read ...nothing.setup"},
      {"skin tour.scenario", "...tour.scenario:1:1: expected a value\n  included from s:1"},
      {"skin ../skin/sample.json\nload\nclick nothing", R"(s:3: the skin has no "nothing")"},
      {"start\nexpect x", "s:2: effects differ\n  expected: x\n  actual:   ROOT.SetFont(...)\n ...SetVisible(false)"},
      {"start\nexpect ...SetVisible...\nexpect ...SetFont...", "s:3: ... after ROOT.SetVisible(false)..."},
      {"start\nwait 1\nexpect ROOT....", "s:3: ...actual:   no effect"},
      {"start\nexpect-no ROOT.SetF...", "s:2: ...expected: no ROOT..."},
      {"start\nexpect-count 1 ROOT....", "s:2: ...expected: 1 of ROOT..."},
      {"start\nexpect-nothing", "s:2: ...expected: no effect..."},
      {"start\nexpect-result \"0\"", "s:2: the result differs\n  expected: \"0\"\n  actual:   0"},
      {"start\nexpect-visible ROOT", "s:2: \"visible\" of \"ROOT\" differs..."},
      {"expect-state ROOT {\"checked\": null}", R"(s:1: "ROOT" has no "checked")"},
      {"setting a [1, 2]\nexpect-setting a [1]", "s:2: \"a\" differs..."},
      {"start\nevent ROOT 16\nrelease", "s:3: 1 AddRef without Release"},
  };
  // Files read through a cache, which several players share, give the same reports, each time.
  PlayerOptions cached = Echo();
  cached.files = std::make_shared<FileCache>();
  for (const auto& [scenario, report] : cases) {
    // Copies of the options share one cache through the shared_ptr. `cached` is listed twice so
    // that the second player meets whatever the first has left in it.
    for (const PlayerOptions& options : {Echo(), cached, cached}) {
      // A new player for each run keeps the settings, skin and module of one case out of the next.
      // The second argument is the name that reports give the scenario.
      const std::string actual = Player(options).Play(scenario, "s");
      EXPECT_TRUE(Matches(actual, report))
          << scenario << "\ngave: " << actual << (options.files ? "\nwith a cache" : "");
    }
  }
}

TEST(ScenarioPlayer, NamesTheFileOfAFaultAndWhatIncludedIt) {
  const TempFolder folder;
  const std::pair<const char*, const char*> files[] = {
      {"inner.setup", "start\nfly"},
      {"outer.setup", "# note\ninclude inner.setup"},
      {"colon.json", "{\"name\": \"ROOT\",\n  \"kind\" 2}"},
      {"short.json", "{\"name\": \"ROOT\", \"size\": [1,\n 2"},
      {"list.json", "[{\"name\": \"ROOT\"}]"},
      {"text.json", "\n\"ROOT\""},
  };
  // The temporary stream closes at the end of the statement, so the content is on disk before a
  // player reads it. Binary mode keeps the line ends as written.
  for (const auto& [name, content] : files) std::ofstream(folder.Path(name), std::ios::binary) << content;

  // The innermost file comes first, then each includer with the line of its include. For
  // outer.setup that line is 2 both in the file, after its note, and in the scenario, after its
  // blank line.
  const std::pair<const char*, const char*> cases[] = {
      {"include inner.setup", ".../inner.setup:2: unknown step \"fly\"\n  included from s:1"},
      {"\ninclude outer.setup",
       ".../inner.setup:2: unknown step \"fly\"\n  included from .../outer.setup:2\n  included from s:2"},
      {"skin colon.json", ".../colon.json:2:10: expected ':' after \"kind\"\n  included from s:1"},
      {"skin short.json", ".../short.json:2:3: expected ',' or ']', but the file ends\n  included from s:1"},
      {"skin list.json", ".../list.json:1: the skin must be an object, not a list\n  included from s:1"},
      {"skin text.json", ".../text.json:2: the skin must be an object, not \"ROOT\"\n  included from s:1"},
  };
  PlayerOptions options = Echo();
  options.folder = folder.Path();
  for (const auto& [scenario, report] : cases) {
    const std::string actual = Player(options).Play(scenario, "s");
    EXPECT_TRUE(Matches(actual, report)) << scenario << "\ngave: " << actual;
  }
}

/// Every object of the player's skin, in the order made: its label, its parent's and its state.
std::string SkinOf(Player& player) {
  std::string skin;
  for (const auto& object : player.host().skin().objects()) {
    // GetParent gives null for an object at the top, which is shown as "-".
    const auto* parent = static_cast<Object*>(object->GetParent());
    skin += object->label() + " in " + (parent ? parent->label() : "-") + ' ' + ToJson(object->State()) + '\n';
  }
  return skin;
}

TEST(ScenarioPlayer, BuildsTheSameSkinFromCachedFiles) {
  const TempFolder folder;
  // fault.setup breaks off in the middle of a list, so the skins compared below also show that
  // cached and uncached players stop at the same object. In left_out.setup the unknown key "oops"
  // belongs to a child of the left-out "p" and must not be reported.
  const std::pair<const char*, const char*> files[] = {
      {"skin.json", R"({"name": "ROOT", "kind": "window", "children": [{"name": "top", "kind": "button"}]})"},
      {"objects.setup", R"(skin skin.json
add ROOT [{"name": "a", "kind": "combo", "items": [{"text": "x", "data": 1}],
           "children": [{"name": "b", "text": "hi", "properties": {"p": [1]}}]},
          {"name": "c", "kind": "effect", "duration": 2}]
add top {"name": "d", "pos": [1, 2]}
setting greeting "hello there" raw `a "b"` count 2)"},
      {"fault.setup", "add ROOT [{\"name\": \"made\"},\n  {\"name\": \"bad\", \"colour\": 1}, {\"name\": \"never\"}]"},
      {"other.setup",
       "params {\"a\": {\"b\": 1}}\nother-module {\"name\": \"ROOT\", \"children\": [\n  {\"nam\": 1}]}"},
      {"left_out.setup", "leave-out p\nadd ROOT [{\"name\": \"p\", \"children\": [{\"oops\": 1}]}, {\"name\": \"r\"}]"},
  };
  for (const auto& [name, content] : files) std::ofstream(folder.Path(name), std::ios::binary) << content;

  // The first case changes its objects, which a later player of the same files must not see.
  const std::pair<const char*, const char*> cases[] = {
      {"include objects.setup\nproperty b p 5\nstart\nclick a", ""},
      {"include objects.setup\nexpect-setting greeting \"hello there\"\nexpect-setting raw `a \"b\"`", ""},
      {"include objects.setup\ninclude objects.setup", ""},
      {"include fault.setup", ".../fault.setup:2:...\"colour\"...\n  included from s:1"},
      {"include left_out.setup", ""},
      {"include other.setup", ".../other.setup:3:...\"nam\"...\n  included from s:1"},
  };
  PlayerOptions plain = Echo();
  plain.folder = folder.Path();
  PlayerOptions cached = plain;
  cached.files = std::make_shared<FileCache>();
  for (const auto& [scenario, report] : cases) {
    // The uncached player sets the standard: its report is checked against the table, then its
    // report and skin serve as the expected values for the cached players.
    Player expected_player(plain);
    const std::string expected_report = expected_player.Play(scenario, "s");
    EXPECT_TRUE(Matches(expected_report, report)) << scenario << "\ngave: " << expected_report;
    const std::string expected_skin = SkinOf(expected_player);
    // The second round is sure to find the files in the cache, as the first has just read them.
    for (int round = 0; round < 2; ++round) {
      Player player(cached);
      EXPECT_EQ(player.Play(scenario, "s"), expected_report) << scenario;
      EXPECT_EQ(SkinOf(player), expected_skin) << scenario;
    }
  }
}

// The nested step runs once its trigger is recorded but before that call returns, so b's two
// effects fall between a's SetFont and a's SetVisible. It is used up by the first match: the
// second `event a 1` gives no effect on b. The nested `release` shows that a module can even be
// released from inside its own call.
TEST(ScenarioPlayer, ReentersTheModuleFromInsideItsCall) {
  Player player(Echo());
  EXPECT_EQ(player.Play(R"(
      add ROOT [{"name": "a"}, {"name": "b"}, {"name": "page", "kind": "chromium"}]
      load
      reenter a.SetFont(...)
        event b 2
      event a 1
      expect a.SetFont("1 null")
             b.SetFont("2 null")
             b.SetVisible(false)
             a.SetVisible(false)
      event a 1
      expect-count 0 b....
      reenter os.ShellOpen(...)
        release
      event page 515
      start
      expect ROOT.SetFont("1 null")
  )"),
            "");
  EXPECT_EQ(player.Play("reenter ROOT.SetVisible(false)\n  click nothing\nevent ROOT 2", "s"),
            "s:3: the skin has no \"nothing\"");
  EXPECT_EQ(player.Play("reenter ROOT.SetVisible(false)\n  skin ROOT\nevent ROOT 2", "s"),
            "s:3: no step to run inside a call: \"skin\"");
  EXPECT_EQ(player.Finish(), "");
}

TEST(ScenarioPlayer, ReentersTheModuleFromInsideItsNthCallReadsIncluded) {
  Player player(Echo());
  // The movie's event makes four calls: SetFont, SetVisible, GetInterface (a read) and SetReturnValue; the step comes
  // before the fourth does anything.
  EXPECT_EQ(player.Play(R"(
      add ROOT [{"name": "b"}, {"name": "movie", "kind": "flash"}]
      load
      reenter-call 4
        event b 3
      event movie 1540 7
      expect movie.SetVisible(false)
             b.SetFont("3 null")
             b.SetVisible(false)
             movie.SetReturnValue(7)
  )"),
            "");
  // Calls are counted from 1, so 0 is refused. These three faults are found while the step is read
  // and leave nothing pending, so Finish has nothing to report.
  EXPECT_EQ(player.Play("reenter-call 0\n  tick", "s"), "s:1: the call's number must be above 0");
  EXPECT_EQ(player.Play("reenter-call 1", "s"), "s:1: an argument is missing for: reenter-call NTH STEP");
  EXPECT_EQ(player.Play("reenter ROOT.SetFont(...)", "s"), "s:1: the step to play goes on the lines below");
  EXPECT_EQ(player.Finish(), "");
}

TEST(ScenarioPlayer, WarnsOfMutePatternsThatFittedNothing) {
  // The second pattern is a step's first line as the transcript shows it, which fits no effect.
  const TempFolder folder;
  std::ofstream(folder.Path("quiet.setup"), std::ios::binary)
      << "# note\nmute ROOT.SetFont(...)\n  event ROOT 513 ...\n";
  PlayerOptions options = Echo();
  options.folder = folder.Path();
  std::vector<std::string> printed;
  // The lambda holds a reference to `printed`, which must therefore be declared before the player
  // and outlive it.
  options.print = [&printed](const std::string& line) { printed.push_back(line); };
  Player player(options);
  // The included mute hides the SetFont of `start`, and the second mute hides the
  // SetVisible(false) of the click. Each leaves the other effect to be printed, which the two
  // counts below check.
  EXPECT_EQ(
      player.Play("include quiet.setup\nstart\nmute ...SetVisible(false)\n  ....SetVisible(true)\nevent ROOT 513", "s"),
      "");
  EXPECT_EQ(player.Finish(), "");

  const auto count = [&printed](const char* start) {
    return std::count_if(printed.begin(), printed.end(),
                         [start](const std::string& line) { return line.starts_with(start); });
  };
  EXPECT_EQ(count("  ROOT.SetFont("), 1);     // The click's, once the second mute has replaced the first.
  EXPECT_EQ(count("  ROOT.SetVisible("), 1);  // The start's.
  const std::vector<std::string> warnings = player.UnusedMutes();
  ASSERT_EQ(warnings.size(), 2U);
  EXPECT_TRUE(Matches(warnings[0], R"~(.../quiet.setup:2: warning: ...mute pattern "event ROOT 513 ..."...)~"))
      << warnings[0];
  EXPECT_TRUE(Matches(warnings[1], R"~(s:3: warning: ...mute pattern "....SetVisible(true)", so it muted nothing)~"))
      << warnings[1];
}

TEST(ScenarioPlayer, WhenLenientFailsOnlyForBrokenRules) {
  PlayerOptions options = Echo();
  options.lenient = true;
  // With "ok" listed as missing, neither the click on it nor the unmet `expect x` fails the
  // scenario. The reference that event 16 leaves unbalanced is a broken rule, so Finish still
  // reports it.
  options.faults.missing_objects = {"ok"};
  Player player(options);
  EXPECT_EQ(player.Play("add ROOT {\"name\": \"ok\"}\nstart\nclick ok\nexpect x\nevent ROOT 16"), "");
  EXPECT_EQ(player.Finish(), "1 AddRef without Release");
}

}  // namespace
}  // namespace vendrel::sandbox

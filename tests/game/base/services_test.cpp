// The base game's windows, page commands, sounds, names and helpers.

#include <set>
#include <string>
#include <vector>

#include "comm/session.h"
#include "core/web.h"
#include "game/base/game_mode.h"
#include "game/base/lobby.h"
#include "game/base/object_helpers.h"
#include "os/shell.h"
#include "sandbox/host/window.h"
#include "tests/game/base/base_game_fixture.h"

namespace vendrel {
namespace {

using sandbox::ToJson;

constexpr char kClick[] = R"(engine.PlaySound("button", 0, 0, -1))";

class BaseGameServices : public BaseGameFixture {
 protected:
  Lines Command(std::string_view text, IGraphObject* source = nullptr) {
    EXPECT_EQ(game_->OnCommand(source, ParseHtcmd(text)), kHandled);
    return Take();
  }

  std::vector<os::ShellRequest> opened_;
  bool has_explorer_ = true;
  os::ScopedShellOpen shell_{[this](const os::ShellRequest& request) {
    opened_.push_back(request);
    return has_explorer_ || request.file != "iexplore.exe";
  }};
};

TEST_F(BaseGameServices, ClosesItsWindows) {
  Start(R"([{"name": "window_help"}, {"name": "help_browser"}, {"name": "window_help_ok"},
            {"name": "window_help_cancel"}, {"name": "window_gamehistory"}, {"name": "gamehistory_browser"},
            {"name": "window_gamehistory_ok"}, {"name": "window_gamehistory_cancel"}])");
  game_->hub_values["sounds"] = "1";
  for (const std::string name : {"help", "gamehistory"}) {
    Lines expected = {kClick, "window_" + name + ".SetVisible(false)"};
    const auto take = [&] {
      Raw("window_" + name).attributes().visible = true;
      return Take();
    };
    Raw("window_" + name).Raise(Event::Close);
    EXPECT_EQ(take(), expected);
    for (const char* button : {"_ok", "_cancel"}) {
      Raw("window_" + name + button).Click();
      EXPECT_EQ(take(), expected);
    }
    if (name == "help") expected.insert(expected.begin(), kClick);
    Raw(name + "_browser").Raise(Event::PageCommand, ParseHtcmd("ClOsE"));
    EXPECT_EQ(take(), expected);
    Raw(name + "_browser").Raise(Event::PageCommand, ParseHtcmd("playforreal"));
    EXPECT_EQ(Take("game..."), Lines{"game.OnPlayRealMoneyButton()"});
  }
}

TEST_F(BaseGameServices, PutsTheHelpWindowBackAndFitsItsBrowser) {
  Start(R"([{"name": "window_help", "kind": "window", "pos": [10, 20], "size": [300, 200], "children": [
      {"name": "help_browser"}, {"name": "help_browser_back"}, {"name": "help_browser_center", "size": [305, 99]}]}])");
  sandbox::Object& window = Raw("window_help");
  window.Raise(Event::Resize);

  window.attributes().position = {};
  window.attributes().size = {800, 600};
  window.As<sandbox::Window>().ChangeState(static_cast<WindowState>(2));
  window.Raise(Event::Resize, Json(R"({"sizetype": 2})"));
  EXPECT_EQ(Raw("help_browser").attributes().size, (Size{800, 600}));

  window.As<sandbox::Window>().ChangeState(WindowState::Normal);
  window.Raise(Event::Resize, Json(R"({"sizetype": 0})"));
  EXPECT_EQ(window.attributes().position, (Point{10, 20}));
  for (const char* name : {"window_help", "help_browser", "help_browser_back"}) {
    EXPECT_EQ(Raw(name).attributes().size, (Size{300, 200})) << name;
  }
  EXPECT_EQ(Raw("help_browser_center").attributes().position, (Point{-2, 51}));
  EXPECT_FALSE(FitIntoFrame(CObject(*game_, kRootName)));
}

TEST_F(BaseGameServices, ButtonsOpenWhatTheSkinNames) {
  Start(R"([{"name": "shellexec", "properties": {"file": "a.pdf", "operation": "print", "show": "maximized"}},
            {"name": "button_custompage", "properties": {"idsuffix": "2"}}, {"name": "custompage2"},
            {"name": "button_custompage_3", "properties": {"idsuffix": "3"}}])");
  Raw("shellexec").Click();
  EXPECT_EQ(opened_, (std::vector<os::ShellRequest>{{"a.pdf", "", "print", os::ShowCommand::Maximized}}));
  EXPECT_EQ(Take("engine.BeginWait...").size(), 1U);

  Raw("button_custompage").Click();
  EXPECT_EQ(Take(), Lines{R"(ROOT.SendEvent(2154, {"idsuffix":"2"}))"});
  EXPECT_EQ(Raw("button_custompage_3").Click(), kHandled);
  EXPECT_EQ(Take(), Lines{});

  game_->NotifyRoot(5);
  EXPECT_EQ(Take(), Lines{"ROOT.SendEvent(2076, 0)"});
}

TEST_F(BaseGameServices, AnswersPageCommands) {
  Start(R"([{"name": "custompage"}, {"name": "custompage1234567"}, {"name": "page", "kind": "browser"},
            {"name": "responsiblegaming_sessiontime_extend",
             "properties": {"values": [15, "30'", 60], "defaultvalue": 30}}])");
  const std::pair<const char*, Lines> cases[] = {
      {"PlayForRealMoney", {"game.OnPlayRealMoneyButton()"}},
      {"PLAYREALMONEY", {"game.OnPlayRealMoneyButton()"}},
      {"playreal", {}},
      {"onlinesupport?a=1", {R"(game.OnOnlineSupportButton({"a":"1"}))"}},
      {"promotions", {R"(ROOT.SendEvent(2154, {"external":1,"urlid":"link_latest"}))"}},
      {"history", {R"(ROOT.SendEvent(2154, {"urlid":"history"}))"}},
      {"custompage?urlid=x", {R"(ROOT.SendEvent(2154, {"urlid":"x"}))"}},
      {"getsessiontimervalues",
       {R"js(page.ExecuteScript("if (typeof(SetSessionTimerValues) != 'undefined') )js"
        R"js(SetSessionTimerValues('15,30,60', '30');"))js"}},
      {"analyticsinfo?type=client&value=3", {R"(game.TrackEvent(0, "", "", "", -1))"}},
  };
  for (const auto& [text, effects] : cases) EXPECT_EQ(Command(text, &Raw("page")), effects) << text;
  EXPECT_EQ(Command("getsessiontimervalues"), Lines{});

  game_->OnCommand(nullptr, Json(R"({"command": "analyticsinfo", "type": "In Game", "category": "c", "action": "a",
                                     "label": "l", "value": "x"})"));
  EXPECT_EQ(Take(), Lines{R"(game.TrackEvent(4, "c", "a", "l", 0))"});
  // A host may hand the page's suffix over as a number, which names the page by its exact digits.
  game_->OnCommand(nullptr, Json(R"({"command": "custompage", "params": {"idsuffix": 1234567.0}})"));
  // The request goes on as it came; without the page the event would not be sent at all.
  const Lines sent = Take();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_TRUE(sent.front().starts_with("ROOT.SendEvent(2154, ")) << sent.front();

  host_->engine().Setting("current_unique_username") = "ann";
  Command("setgameplatform?code=rl&deliveryPlatform=+html5%0A");
  EXPECT_STREQ(host_->engine().Registry("rl_deliveryPlatform_ann").GetString(), "html5");

  for (const char* text : {"help?pageid=a%26b%3D%2B%2541", "OpenCategory?id=1", "switchtogame", "switchclient"}) {
    Command(text);
  }
  EXPECT_EQ(ToJson(host_->engine().Setting("lobby.htcmd")), ToJson(Json(R"([
      {"command": "help", "params": {"pageid": "a&b=+%41"}}, {"command": "OpenCategory", "params": {"id": "1"}},
      {"command": "switchtogame"}, {"command": "switchclient"}])")));
}

TEST_F(BaseGameServices, OpensOnlyWebAddressesAndEachAsOneArgument) {
  Start("[]", R"({"settings": {"flashplayerdownload_url": "http://flash.test/"}})");
  for (const char* text : {"openwindow", "openwindow?url=calc.exe&browser=ie", "openwindow?url=file:///a",
                           "openwindow?url=HTTPS://a.test/", "openwindow?browser=ie&url=http://a/%22+-k%09%2541",
                           "gotoflashplayerdownload"}) {
    Command(text);
  }
  has_explorer_ = false;
  Command("openwindow?browser=ie&url=http://b/");
  EXPECT_EQ(opened_, (std::vector<os::ShellRequest>{{"HTTPS://a.test/", "", "open"},
                                                    {"iexplore.exe", "http://a/%22%20-k%09%41", "open"},
                                                    {"iexplore.exe", "http://flash.test/", "open"},
                                                    {"iexplore.exe", "http://b/", "open"},
                                                    {"http://b/", "", "open"}}));
}

TEST_F(BaseGameServices, HandsEveryOutsideAddressToTheOpenerAsOneArgument) {
  Start("[]", R"({"settings": {"flashplayerdownload_url": "http://flash.test/\" --x\n"}})");
  has_explorer_ = false;
  for (const char* text : {"openwindow?url=http://x.test/%22+--x%0D%0Ay", "openwindow?browser=ie&url=http://b/%22+b",
                           "gotoflashplayerdownload"}) {
    Command(text);
  }
  EXPECT_EQ(opened_, (std::vector<os::ShellRequest>{{"http://x.test/%22%20--x%0D%0Ay", "", "open"},
                                                    {"iexplore.exe", "http://b/%22%20b", "open"},
                                                    {"http://b/%22%20b", "", "open"},
                                                    {"iexplore.exe", "http://flash.test/%22%20--x", "open"},
                                                    {"http://flash.test/%22%20--x", "", "open"}}));
}

TEST_F(BaseGameServices, StoresAGamesPlatformOnlyUnderAGameCode) {
  Start("[]");
  host_->engine().Setting("current_unique_username") = "ann";
  const struct {
    std::string code;
    bool stored;
  } cases[] = {
      {"rl", true},
      {"Game_1-x.Y", true},
      {R"(..\..\HKLM\Run\x)", false},
      {"../../x", false},
      {"a b", false},
      {"rl\r\nx", false},
      {"rl%00x", false},
      {"\xC3\xA9", false},
      {"", false},
      // Shown cut to its first hundred bytes, but only once its password is gone.
      {std::string(83, 'a') + "http://ann:s3cret@x.test/", false},
  };
  for (const auto& [code, stored] : cases) {
    SCOPED_TRACE(code);
    const Lines effects = Command("setgameplatform?code=" + UrlEncode(code) + "&deliveryPlatform=html5");
    EXPECT_STREQ(host_->engine().Registry(code + "_deliveryPlatform_ann").GetString(), stored ? "html5" : "");
    if (stored) {
      EXPECT_EQ(effects, Lines{});
    } else {
      EXPECT_EQ(effects.size(), 1U);
      for (const std::string& line : effects) {
        EXPECT_TRUE(line.starts_with("engine.WriteLog(2, ")) << line;
        EXPECT_NE(line.find("Not stored, no game code: "), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
      }
    }
  }
}

TEST_F(BaseGameServices, SoundsAndVoicesObeyTheirSwitches) {
  Start("[]", R"({"sounds": ["alt2_hello", "bye"]})");
  EXPECT_EQ(game_->PlaySound("button", 9), 9);
  EXPECT_EQ(game_->ControlSound(1, 2), -1);
  EXPECT_EQ(game_->PlayDealerVoice("hello", 9, 0), 9);
  game_->RequestAttention(true);
  EXPECT_EQ(Take(), (Lines{R"(engine.PlaySound("attention", 0, 1, -1))", "ROOT.RequestAttention(1)"}));

  game_->hub_values = {{"sounds", "1"}, {"dealervoices", "1"}, {"dealervoiceset", "2"}};
  game_->PlaySound("coin", 7, 1, 2);
  game_->ControlSound(1, 2);
  game_->PlayDealerVoice("hello", 9, 3);
  game_->PlayDealerVoice("bye", 9, 0);
  EXPECT_EQ(game_->GetDealerVoiceHandle(), 2);
  EXPECT_EQ(game_->PlayDealerVoice("missing", 9, 0), kNoSound);
  EXPECT_EQ(game_->GetDealerVoiceHandle(), 9);
  EXPECT_EQ(game_->GetDealerVoiceSound(), 0);
  EXPECT_EQ(Take(), (Lines{R"(engine.PlaySound("coin", 1, 2, 7))", "engine.ControlSound(1, 2)",
                           R"(engine.PlaySound("alt2_hello", 0, 3, 9))", R"(engine.PlaySound("bye", 0, 0, 9))",
                           R"(engine.PlaySound("missing", 0, 0, 9))"}));
}

TEST_F(BaseGameServices, MusicRestartsOnlyForANewLastTrack) {
  Start("[]", R"({"sounds": ["intro", "ambient", "loop_ambient"]})");
  game_->hub_values = {{"music", "1"}};
  const std::pair<std::vector<std::string>, Lines> steps[] = {
      {{"intro", "missing", "ambient"},
       {R"(engine.PlaySound("intro", 0, 0, -1))", R"(engine.PlaySound("missing", 0, 0, 1))",
        R"(engine.PlaySound("ambient", 1, 0, 1))"}},
      {{"ambient"}, {}},
      {{"intro"}, {"engine.StopSound(2)", R"(engine.PlaySound("intro", 1, 0, -1))"}},
      {{"loop_ambient"}, {"engine.StopSound(3)"}},
      {{"intro"}, {R"(engine.PlaySound("intro", 1, 0, -1))"}},
      {{}, {"engine.StopSound(4)"}},
  };
  for (const auto& [tracks, effects] : steps) {
    game_->PlayMusicTracks(tracks);
    EXPECT_EQ(Take(), effects);
  }
}

TEST_F(BaseGameServices, ReadsOptionsNamesAndPaths) {
  Load("[]", R"({"server": "srv.test", "paths": {"a.hlp": "/data/a.hlp"}, "settings": {"empty": "", "half": "0.5x",
      "games": {"g1": {"modulecode": "abc", "modulename": "base"},
                "g2": {"modulecode": "abc", "modulecode_alt": "xyz", "modulename_gamenametext": "text"},
                "live": {"modulecode": "liv", "livenetworkid": 1000}, "nocode": {"modulecode_alt": "alt"}},
      "dl_games": {"base": {"name": "Base"}, "text": {"name": "Long", "shortname": "Short"}}}})");
  EXPECT_EQ(game_->GetStringOption("empty", "x") + game_->GetStringOption("missing", "y"), "y");
  EXPECT_EQ(game_->GetInt64Option("empty", 5), 0);
  EXPECT_EQ(game_->GetDoubleOption("half", 2) + game_->GetDoubleOption("missing", 2), 2.5);
  EXPECT_EQ(game_->ResolvePath("a.hlp") + game_->ResolvePath("missing"), "/data/a.hlp");

  EXPECT_EQ(game_->GetGameName("abc", true), "Base");
  EXPECT_EQ(game_->GetGameName("xyz", true), "Short");
  EXPECT_EQ(game_->GetGameName("xyz", false), "Long");
  EXPECT_EQ(game_->GetGameName("unknown", false), "");
  EXPECT_EQ(ToJson(host_->engine().Setting("modulecode_to_modulename")), R"({"abc":"g1","unknown":null,"xyz":"g2"})");

  EXPECT_EQ(MakeServerUrl(*game_, "data"), "http://srv.test/data");
  Configure(R"({"server": null})");
  EXPECT_EQ(MakeServerUrl(*game_, "data"), "");
}

TEST_F(BaseGameServices, WorksOnSkinObjects) {
  Start(R"([{"name": "normal_mode"}, {"name": "fullscreen_mode", "visible": 0}, {"name": "edit_cheat", "text": "win"},
            {"name": "movie", "kind": "flash"}, {"name": "w", "children": [{"name": "plain"},
              {"name": "ab", "visible": 0, "properties": {"showon": ["a", "b"]}},
              {"name": "c", "properties": {"showon": ["c"]}}]}])");
  for (const bool full_screen : {true, false}) {
    game_->ToggleScreenMode();
    EXPECT_EQ(Raw("fullscreen_mode").attributes().visible, full_screen);
    EXPECT_EQ(Raw("normal_mode").attributes().visible, !full_screen);
  }
  for (const bool clear : {false, true}) EXPECT_EQ(game_->OnCheatEdit(clear), "win");
  EXPECT_EQ(game_->OnCheatEdit(false), "");
  Take();

  ApplyShowOn(*game_, &Raw("w"), "b");
  CQMVar result;
  EXPECT_TRUE(CallFlashFunction(CObject(*game_, "movie"), "f", VarList({1, "x"}), result));
  EXPECT_FALSE(CallFlashFunction(CObject(*game_, "w"), "f", EmptyVar(), result));
  EXPECT_EQ(Take(), (Lines{"ab.SetVisible(true)", "c.SetVisible(false)", R"(movie.CallFunction("f", 1, "x"))"}));
}

TEST_F(BaseGameServices, RandomIndexReachesEveryChoice) {
  Load();
  std::set<std::size_t> seen = {game_->RandomIndex(0)};
  for (int i = 0; i < 200; ++i) seen.insert(game_->RandomIndex(3));
  EXPECT_EQ(seen, (std::set<std::size_t>{0, 1, 2}));
}

TEST(ParseHtcmd, SplitsCommandAndParameters) {
  const std::pair<const char*, const char*> cases[] = {
      {"htcmd:close", R"({"command":"close"})"},
      {"xhtcmd:close?", R"({"command":"xhtcmd:close"})"},
      {"c?a=1%202+3&b", R"({"command":"c","params":{"a":"1 2 3","b":""}})"},
      {"c?a=1&&a=b=c", R"({"command":"c","params":{"":"","a":"b"}})"},
      {"x%41?%41=?", R"({"command":"x%41","params":{"A":"?"}})"},
  };
  for (const auto& [text, tree] : cases) EXPECT_EQ(ToJson(ParseHtcmd(text)), tree);
}

TEST(MatchesGameMode, CountsAnonymousFunAsOffline) {
  const std::tuple<int, int, const char*> cases[] = {{2, 1, "real online  "},
                                                     {1, 0, "notreal fun online  "},
                                                     {1, 1, "notreal fun afun offline  "},
                                                     {0, 0, "notreal offline  "}};
  for (const auto& [mode, anonymous, expected] : cases) {
    CSession session(VarMap({{"gamemode", mode}, {"gamemode_anonymous", anonymous}}));
    std::string matching;
    for (const std::string word : {"real", "Real", "notreal", "fun", "afun", "online", "offline", ""}) {
      if (MatchesGameMode(session, word)) matching += word + " ";
    }
    EXPECT_EQ(matching, expected);
  }
}

}  // namespace
}  // namespace vendrel

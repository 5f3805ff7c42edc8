// Every way by which a text from a page, a movie or the hub reaches the host's log or a tracker, under one rule.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/format_text.h"
#include "core/strings.h"
#include "sandbox/common/json.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

/// One effect that carries the text: HEAD, then the quoted text BEFORE + the logged form + AFTER, then TAIL. Where the
/// text is part of an address that a browser is given, the log shows it as the browsers' rule admitted it.
struct CarriedIn {
  const char* head;
  const char* before;
  const char* after;
  const char* tail;
  bool as_address = false;
};

/// Steps that hand TEXT (there inside a JSON string) to the module, and the effects in which it arrives.
struct LogPath {
  const char* name;
  const char* steps;
  std::vector<CarriedIn> effects;
  bool in_url_pack = false;  ///< The text is part of a URL pack's address, where a "|" begins the form data.
  /// There, form data would leave no query, so that the address is not logged at all, and a user part would make
  /// another host.
  bool in_host = false;
};

const CarriedIn kTracked[] = {{"tracker.TrackEvent(1, ", "", "", R"(, "a", "l", -1))"},
                              {"tracker2.TrackEvent(1, ", "", "", R"(, "a", "l", -1))"},
                              {"engine.WriteLog(5, ", "TrackEvent: ", ", a, l, -1", ")"}};

const LogPath kPaths[] = {
    {"page address",
     R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        start
        command custompage_browser custompage {"url": "https://x.test/a?q=TEXT"})",
     {{"engine.WriteLog(4, ", "Access vendrel/url: https://x.test/a?q=", "", ")", true}},
     true},
    {"host name that cannot be resolved",
     R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        host {"log_level": 5}
        start
        command custompage_browser custompage {"url": "https://127.0.0.1:TEXT/?a"})",
     {{"engine.WriteLog(2, ", "Client unable to resolve: 127.0.0.1:", " reason: ...", ")", true}},
     true,
     true},
    {"page's event",
     R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        host {"log_level": 5}
        start
        event custompage_browser 1533 {"command": "analyticsinfo", "type": "client", "category": "TEXT", "action": "a", "label": "l"})",
     {std::begin(kTracked), std::end(kTracked)}},
    {"movie's event",
     R"(include flash/flash.setup
        host {"log_level": 5}
        include flash/register.setup
        flash-call flash_minigame dlReportGoogleAnalytics [["Client", "TEXT", "a", "l", ""]])",
     {std::begin(kTracked), std::end(kTracked)}},
    {"login banner",
     R"(add ROOT {"name": "loginbanner", "kind": "browser"}
        url-pack loginbanner "https://x.test/login?q=TEXT"
        host {"log_level": 5}
        start
        tick)",
     {{R"(tracker.TrackEvent(1, "URL template", "Display", )", "loginbanner/login?q=", "", ", -1)"},
      {R"(tracker2.TrackEvent(1, "URL template", "Display", )", "loginbanner/login?q=", "", ", -1)"},
      {"engine.WriteLog(5, ", "TrackEvent: URL template, Display, loginbanner/login?q=", ", -1", ")"},
      {"engine.WriteLog(4, ", "Access vendrel/url: https://x.test/login?q=", "", ")", true}},
     true},
    {"server's message id",
     R"(start
        packet 12 0 "Hi" messageId "TEXT"
        tick)",
     {{R"(tracker.TrackEvent(1, "Player Messages", "Display", )", "", "", ", 0)"},
      {R"(tracker2.TrackEvent(1, "Player Messages", "Display", )", "", "", ", 0)"},
      {R"(observer.OnDialogShown("s1", "window_messagebox", )", "", "", ", 0)"}}},
};

/// A text, and how the log and the trackers show it: as it is, as part of a URL pack's address, and as part of an
/// address that the browsers' rule admitted (encoded, without its form). A "/" would change a banner's label, so a text
/// that holds one is not part of an address.
struct OutsideText {
  std::string given;
  std::string logged;
  std::string logged_from_url_pack;
  std::string address;
  bool has_user_part = false;
  bool has_slash = false;

  bool HasForm() const { return logged_from_url_pack != logged; }
};

const OutsideText kTexts[] = {
    {"1\r\n2026-12-29-12:00:00.000 Client recv: 1 + forged", R"(1\r\n2026-12-29-12:00:00.000 Client recv: 1 + forged)",
     R"(1\r\n2026-12-29-12:00:00.000 Client recv: 1 + forged)",
     "1%0D%0A2026-12-29-12:00:00.000%20Client%20recv:%201%20+%20forged"},
    {"a\x1B[2J\x7F\tb", R"(a\x1B[2J\x7F\tb)", R"(a\x1B[2J\x7F\tb)", "a%1B[2J%7F%09b"},
    {"A\xC3\"", R"(A\xC3")", R"(A\xC3")", "A%C3%22"},
    {"\xC0\xBC-\xED\xA0\x80", R"(\xC0\xBC-\xED\xA0\x80)", R"(\xC0\xBC-\xED\xA0\x80)", "%C0%BC-%ED%A0%80"},
    {"line\xE2\x80\xA8"
     "end\xC2\x85",
     R"(line\u2028end\u0085)", R"(line\u2028end\u0085)", "line%E2%80%A8end%C2%85"},
    {"x&Password=s3cret&y=1", "x&Password=&y=1", "x&Password=&y=1", "x&Password=&y=1"},
    {"x&PASSWORD=s3cret", "x&PASSWORD=", "x&PASSWORD=", "x&PASSWORD="},
    {"1|user=ann&Password=s3cret&token=T0KEN42", "1|user=ann&Password=&token=T0KEN42", "1", "1"},
    {"Grüße <script>alert(1)<\\script> \\r", "Grüße <script>alert(1)<\\script> \\r",
     "Grüße <script>alert(1)<\\script> \\r", "Gr%C3%BC%C3%9Fe%20<script>alert(1)<\\script>%20\\r"},
    // User parts that a browser reads without a slash, across a tab or a blank, or behind a control byte.
    {"https:ann:s3cret@x.test", "https:ann:@x.test", "https:ann:@x.test", "https:ann:@x.test", true},
    {"http:\tann:s3c ret@x.test", R"(http:\tann:@x.test)", R"(http:\tann:@x.test)", "http:%09ann:@x.test", true},
    {"HTTP:\x01"
     "ann:s3cret@x.test",
     R"(HTTP:\x01ann:@x.test)", R"(HTTP:\x01ann:@x.test)", "HTTP:%01ann:@x.test", true},
    // A user part that begins inside the authority that another start began.
    {"see //cdn.test then https:/ann:s3cret@bank.test/", "see //cdn.test then https:/ann:@bank.test/",
     "see //cdn.test then https:/ann:@bank.test/", "", true, true},
};

/// The inside of a JSON string that holds the text, with every other byte as it is.
std::string InJsonString(std::string_view text) {
  std::string json;
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += static_cast<unsigned char>(c) < ' ' ? FormatText("\\u%04x", int{c}) : std::string(1, c);
  }
  return json;
}

std::string StepsFor(const LogPath& path, const std::string& text) {
  std::string steps;
  for (const std::string& line : CVector(path.steps, "\n")) steps += Trim(line) + "\n";
  steps.replace(steps.find("TEXT"), std::string_view("TEXT").size(), InJsonString(text));
  return steps;
}

std::string Expectations(const LogPath& path, const OutsideText& text) {
  const std::string& logged = path.in_url_pack ? text.logged_from_url_pack : text.logged;
  std::string expectations;
  for (const CarriedIn& effect : path.effects) {
    const std::string carried = effect.before + (effect.as_address ? text.address : logged) + effect.after;
    expectations += "expect-any-order " + (effect.head + sandbox::Quote(carried) + effect.tail) + "\n";
  }
  return expectations;
}

TEST(OutsideLogTest, EveryPathLogsAndTracksTextFromOutsideOnOneLineWithoutPasswords) {
  for (const LogPath& path : kPaths) {
    for (const OutsideText& text : kTexts) {
      if (path.in_host && (text.HasForm() || text.has_user_part)) continue;
      if (path.in_url_pack && text.has_slash) continue;
      SCOPED_TRACE(std::string(path.name) + ": " + sandbox::Quote(text.given));
      sandbox::Player player(
          {.factory = [](IEngine* engine, const IQMVar* params) { return new RoundGame(engine, *params); }});
      EXPECT_EQ(player.Play("include common.setup\n" + StepsFor(path, text.given) + Expectations(path, text)), "");
      EXPECT_EQ(player.Finish(), "");
    }
  }
}

TEST(OutsideLogTest, ARefusedAddressIsLoggedWithoutAnyOfItsPasswords) {
  sandbox::Player player(
      {.factory = [](IEngine* engine, const IQMVar* params) { return new RoundGame(engine, *params); }});
  const std::string steps[] = {
      "include common.setup",
      R"(add ROOT {"name": "custompage_browser", "kind": "browser"})",
      "start",
      R"(command custompage_browser openwindow {"url": "ftp://u:secret@h/?password=abc&Password=def"})",
      R"(expect engine.WriteLog(2, "Not opened, no web address: ftp://u:@h/?password=&Password="))",
      "expect-no engine.WriteLog(...secret...)",
      "expect-no engine.WriteLog(...def...)",
      // Cut to its first hundred bytes only once its passwords are gone.
      R"(command custompage_browser openwindow {"url": "ftp://u:)" + std::string(120, 'S') + R"(@h/"})",
      R"(expect engine.WriteLog(2, "Not opened, no web address: ftp://u:@h/"))",
      "expect-no engine.WriteLog(...SSS...)",
      // The forms of a user part that a browser reads as well.
      R"(command custompage_browser openwindow {"url": "//ann:s3cret@x.test/a"})",
      R"(expect engine.WriteLog(2, "Not opened, no web address: //ann:@x.test/a"))",
      R"(command custompage_browser openwindow {"url": "http:\\\\ann:s3cret@x.test\\a"})",
      R"(expect engine.WriteLog(2, `Not opened, no web address: http:\\ann:@x.test\a`))",
      R"(command custompage_browser openwindow {"url": "https:/ann:s3cret@x.test/"})",
      R"(expect engine.WriteLog(2, "Not opened, no web address: https:/ann:@x.test/"))",
      R"(command custompage_browser openwindow {"url": "https:ann:s3cret@x.test/"})",
      R"(expect engine.WriteLog(2, "Not opened, no web address: https:ann:@x.test/"))",
      // Encoded, the tab that a browser drops still counts as dropped.
      R"(command custompage_browser openwindow {"url": "http:/\t/ann:s3cret@x.test/"})",
      R"(expect engine.WriteLog(2, "Not opened, no web address: http:/%09/ann:@x.test/"))",
      // A user part that begins inside another authority.
      R"(command custompage_browser openwindow {"url": "javascript://x http:/ann:s3cret@bank.test/"})",
      R"(expect engine.WriteLog(2, "Not opened, no web address: javascript://x%20http:/ann:@bank.test/"))",
      "expect-no engine.WriteLog(...s3cret...)",
  };
  for (const std::string& step : steps) EXPECT_EQ(player.Play(step), "") << step;
  EXPECT_EQ(player.Finish(), "");
}

}  // namespace
}  // namespace vendrel

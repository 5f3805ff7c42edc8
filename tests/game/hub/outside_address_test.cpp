// Every way by which a text from a page, a movie, the server or the hub reaches the system's opener, under one rule.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/strings.h"
#include "core/web.h"
#include "sandbox/common/json.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

/// Steps that hand the text ADDRESS (written there as JSON) to the module and end with the step that opens it.
struct OutsidePath {
  const char* name;
  const char* steps;
  bool ansi = false;              ///< The text is read in the system's code page.
  bool mail = false;              ///< A mail address is opened too.
  const char* program = nullptr;  ///< Opens the address with this program, which is given it as its parameters.
  bool pack = false;              ///< The text becomes a URL of a pack, whose form data follows a "|".
};

const OutsidePath kPaths[] = {
    {"info bar", R"(add ROOT {"name": "infobar_text7"}
        start
        info-bar 7 {"messages": ["News"], "link": ADDRESS}
        click infobar_text7)"},
    {"banner action", R"(include promotions/banners.setup
        banners 1 {"type": 1, "game": "bj", "action": ADDRESS}
        start
        include promotions/round.setup
        flash-call promobanners_flash dlGPBReady
        flash-call promobanners_flash dlGPBExit 1
        wait 1000)"},
    {"mobile game", R"(add ROOT {"name": "button_mobilegame_vendrel"}
        start
        url-pack mobiledownload ADDRESS
        click button_mobilegame_vendrel
        tick)",
     false, false, nullptr, true},
    {"help without a browser", R"(include help/help.setup
        remove help_browser
        start
        url-pack help ADDRESS
        click button_help
        tick)",
     false, false, nullptr, true},
    {"external page by id", R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        start
        url-pack page ADDRESS
        command custompage_browser custompage {"urlid": "page", "external": 1})",
     true, false, nullptr, true},
    {"promotions", R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        start
        url-pack link_latest ADDRESS
        command custompage_browser promotions)",
     true, false, nullptr, true},
    {"external page by address", R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        start
        command custompage_browser custompage {"url": ADDRESS, "external": 1})",
     true, false, nullptr, true},
    {"page's window", R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        start
        command custompage_browser openwindow {"url": ADDRESS})"},
    {"page's window in Internet Explorer", R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        start
        command custompage_browser openwindow {"url": ADDRESS, "browser": "ie"})",
     false, false, "iexplore.exe"},
    {"Flash player's download page", R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        setting flashplayerdownload_url ADDRESS
        start
        command custompage_browser gotoflashplayerdownload)",
     false, false, "iexplore.exe"},
    {"comp points", R"(add ROOT {"name": "button_compoints"}
        start
        url-pack _ ADDRESS
        click button_compoints
        tick)",
     false, false, nullptr, true},
    {"contact channel", R"(start
        packet 7124 0 1 ADDRESS
        tick)",
     true, true},
};

/// A text, and what the opener is given for it: nothing when it is refused.
struct OutsideText {
  std::string given;
  std::optional<std::string> opened;
  bool mail = false;                       ///< Opened only where mail is.
  std::optional<std::string> ansi{};       ///< Where that differs when the text is read in the system's code page.
  std::optional<std::string> from_pack{};  ///< Where that differs when the text is a URL pack's.
};

std::string Padded(std::string_view address, std::size_t size) {
  std::string padded(address);
  padded.resize(size, 'a');
  return padded;
}

const std::string kLongest = Padded("http://a.test/", kLongestOpenedAddress);

const OutsideText kTexts[] = {
    {"https://a.test/x", "https://a.test/x"},
    {R"(C:\Windows\System32\calc.exe)", std::nullopt},
    {R"(\\host\share\x.exe)", std::nullopt},
    {"file:///C:/Windows/System32/calc.exe", std::nullopt},
    {"FILE:///etc/passwd", std::nullopt},
    {"ms-msdt:/id PCWDiagnostic", std::nullopt},
    {"search-ms:query=x", std::nullopt},
    {"JavaScript:alert(1)", std::nullopt},
    {"market://game", std::nullopt},
    {"mailto:a@b.test?subject=Hi there", "mailto:a@b.test?subject=Hi%20there", true},
    {R"(mailto:help@x.test?subject=Hi&attach=C:\Users\ann\notes.txt&Body=B)", "mailto:help@x.test?subject=Hi&Body=B",
     true},
    {R"(\\evil.test\share\setup.hta)", std::nullopt},
    {"javascript:alert(document.cookie)", std::nullopt},
    {R"(  http://x.test/" --x)", "http://x.test/%22%20--x"},
    {"\t\r\n\x01 HTTPS://x.test/a \n", "HTTPS://x.test/a"},
    {R"("C:\Windows\System32\calc.exe" --x)", std::nullopt},
    // A full-width quote and an ideographic space, which a handler of ANSI text would read as '"' and ' '.
    {"http://x.test/\xEF\xBC\x82 --x\xE3\x80\x80y", "http://x.test/%EF%BC%82%20--x%E3%80%80y", false,
     "http://x.test/%C3%AF%C2%BC%E2%80%9A%20--x%C3%A3%E2%82%AC%E2%82%ACy"},
    {kLongest, kLongest},
    // In a pack, what follows a "|" is form data: no part of the address, and never shown.
    {"https://x.test/login|user=ann&Password=s3cret",
     "https://x.test/login|user=ann&Password=s3cret",
     false,
     {},
     "https://x.test/login"},
    {"ftp://x.test/login|token=T0KEN42", std::nullopt},
    {kLongest + "a", std::nullopt},
    {Padded("http://a.test/", std::size_t{64} << 10), std::nullopt},
};

/// The steps with the text in place, each line at the left margin, where a step begins.
std::string StepsFor(const OutsidePath& path, const std::string& text) {
  std::string steps;
  for (const std::string& line : CVector(path.steps, "\n")) steps += Trim(line) + "\n";
  steps.replace(steps.find("ADDRESS"), std::string_view("ADDRESS").size(), sandbox::ToJson(CQMVar(text)));
  return steps;
}

std::string Expectations(const OutsidePath& path, const OutsideText& text) {
  std::optional<std::string> opened = text.mail && !path.mail ? std::nullopt : text.opened;
  if (opened && path.ansi && text.ansi) opened = text.ansi;
  if (opened && path.pack && text.from_pack) opened = text.from_pack;
  const std::size_t bar = text.given.find('|');
  const std::string form_data_unseen = path.pack && bar != std::string::npos
                                           ? "\nexpect-no engine.WriteLog(..." + text.given.substr(bar + 1) + "...)"
                                           : "";
  if (!opened) {
    return "expect-no os.ShellOpen(...)\nexpect-any-order engine.WriteLog(2, ...Not opened, ...)" + form_data_unseen;
  }
  const std::string arguments =
      path.program ? sandbox::Quote(path.program) + ", " + sandbox::Quote(*opened) : sandbox::Quote(*opened);
  return "expect os.ShellOpen(" + arguments + ", ...)\nexpect-no engine.WriteLog(2, ...Not opened...)";
}

TEST(OutsideAddressTest, EveryPathOpensOnlyWebAddressesEachAsOneArgument) {
  for (const OutsidePath& path : kPaths) {
    for (const OutsideText& text : kTexts) {
      SCOPED_TRACE(std::string(path.name) + ": " + text.given.substr(0, 40));
      sandbox::Player player(
          {.factory = [](IEngine* engine, const IQMVar* params) { return new RoundGame(engine, *params); }});
      EXPECT_EQ(player.Play("include common.setup\n" + StepsFor(path, text.given) + Expectations(path, text)), "");
      EXPECT_EQ(player.Finish(), "");
    }
  }
}

}  // namespace
}  // namespace vendrel

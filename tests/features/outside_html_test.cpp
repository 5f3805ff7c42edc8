// Every way by which a text from the lobby or the hub goes into a page's HTML, entity-escaped by one rule, and that
// after a tag's modifiers.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/case_map.h"
#include "core/format_text.h"
#include "core/strings.h"
#include "sandbox/common/json.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

/// Steps that hand TEXT (there inside a JSON string) to the module, and the effect in which HTML carries it: HEAD, then
/// the quoted text BEFORE + the escaped form + AFTER, then TAIL.
struct HtmlPath {
  const char* name;
  const char* steps;
  const char* head;
  const char* before;
  const char* after;
  const char* tail = ")";
  bool menu_id = false;  ///< The text is an id, whose blanks the menu writes as "-".
  /// Steps of their own, in place of the help menu's; a template's "|MODIFIER" goes after each tag or none.
  const char* script = nullptr;
  bool has_modifiers = true;  ///< Its tags may have modifiers, which come before the escaping.
};

// The help set-up writes a group as "(name#id items)" and a topic as "<topic=name>", here with MODIFIER after each tag.
constexpr char kHelpSteps[] = R"steps(include help/help.setup
    setting help_menu_template_category "([nameMODIFIER]#[idMODIFIER] [items])"
    hub-setting help_menu_template_game "<[helptopicMODIFIER]=[nameMODIFIER]>"
    start
    click button_help
    tick
    lobby {"categories": [CATEGORY]}
    lobby-event 11)steps";

// The history is a real-money player's, in a skin of its own.
constexpr char kHistorySteps[] = R"(include hub-ui/bare.setup
    add ROOT {"name": "window_gamehistory", "kind": "window", "visible": false, "children": [{"name": "gamehistory_browser", "kind": "browser"}, {"name": "gamehistory_dump", "kind": "text"}]}
    start
    url-pack history "https://past.test/?q=TEXT"
    event ROOT 2153 gamehistory
    tick)";

constexpr char kAlertSteps[] = R"(include flash/flash.setup
    player-property nickname "TEXT"
    include flash/register.setup
    flash-call flash_minigame dlAlert "[nickMODIFIER]")";
constexpr char kMenu[] = R"(help_browser.SetElementValue("menu", "dynamichelp", )";

const HtmlPath kPaths[] = {
    {"category's name",
     R"({"id": "c", "name": "TEXT", "children": [{"id": "g", "children": [{"name": "V", "help": "v"}]}]})", kMenu, "(",
     "#c <v=V>)"},
    {"category's id",
     R"({"id": "TEXT", "name": "C", "children": [{"id": "g", "children": [{"name": "V", "help": "v"}]}]})", kMenu,
     "(C#", " <v=V>)", ")", true},
    {"game's name",
     R"({"id": "c", "name": "C", "children": [{"id": "g", "name": "TEXT", "children": [{"name": "V", "help": "v"}]}, {"id": "h", "name": "H", "children": [{"name": "W", "help": "w"}]}]})",
     kMenu, "(C#c (", "#g <v=V>)(H#h <w=W>))"},
    {"variant's topic",
     R"({"id": "c", "name": "C", "children": [{"id": "g", "children": [{"name": "V", "help": "TEXT"}]}]})", kMenu,
     "(C#c <", "=V>)"},
    {"variant's name",
     R"({"id": "c", "name": "C", "children": [{"id": "g", "children": [{"name": "TEXT", "help": "v"}]}]})", kMenu,
     "(C#c <v=", ">)"},
    {"alternative game type",
     R"({"id": "c", "name": "C", "children": [{"id": "g", "children": [{"name": "V", "help": "v", "fields": {"alternative_gametypes": [{"helptopic": "t", "name": "TEXT"}]}}]}]})",
     kMenu, "(C#c <v=V><t=", ">)"},
    {"game history's listing", "", "gamehistory_dump.SetText(",
     "URLs:\t<br>\n(0) https://past.test/?q=", "\t<br>\n\t<br>\nTags:\t<br>\n...", ")", false, kHistorySteps, false},
    {"player's nickname in a movie's alert", "", "messagebox_browser.ExecuteScript(", "try { setText(\"",
     "\");}catch(e){;}", ")", false, kAlertSteps},
};

const std::string_view kTexts[] = {
    "<script>alert(1)</script>",
    "<img src=x onerror=alert(1)>",
    R"(a"b'c&amp;d)",
    "Grüße",
};

std::string EscapedForHtml(std::string_view text) {
  return ReplaceAll(
      ReplaceAll(ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "\"", "&quot;"), "'", "&apos;"), "<", "&lt;"),
      ">", "&gt;");
}

std::string InJsonString(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"");
}

std::string StepsFor(const HtmlPath& path, std::string_view text, std::string_view modifier) {
  const std::string steps = path.script ? std::string(path.script)
                                        : "include common.setup\n" + ReplaceAll(kHelpSteps, "CATEGORY", path.steps);
  std::string lines;
  for (const std::string& line :
       CVector(ReplaceAll(ReplaceAll(steps, "MODIFIER", modifier), "TEXT", InJsonString(text)), "\n")) {
    lines += Trim(line) + "\n";
  }
  return lines;
}

/// The text as the modifier leaves it, then escaped. In the help menu the values around it take the same modifier.
std::string Expectation(const HtmlPath& path, std::string_view text, bool uppercase) {
  const auto modified = [&](std::string_view value) {
    return uppercase ? ToUpperWithLanguage("", value) : std::string(value);
  };
  const std::string escaped = EscapedForHtml(modified(path.menu_id ? ReplaceAll(text, " ", "-") : std::string(text)));
  const std::string carried =
      path.script ? path.before + escaped + path.after : modified(path.before) + escaped + modified(path.after);
  return "expect-any-order " + (path.head + sandbox::Quote(carried) + path.tail) + "\n";
}

TEST(OutsideHtmlTest, EveryTemplateWritesTheLobbysAndTheHubsTextsAsEntities) {
  for (const HtmlPath& path : kPaths) {
    for (const std::string_view text : kTexts) {
      for (const bool uppercase : {false, true}) {
        if (uppercase && !path.has_modifiers) continue;
        SCOPED_TRACE(std::string(path.name) + (uppercase ? " in upper case: " : ": ") + std::string(text));
        sandbox::Player player(
            {.factory = [](IEngine* engine, const IQMVar* params) { return new RoundGame(engine, *params); }});
        const std::string steps = StepsFor(path, text, uppercase ? "|uppercase" : "");
        EXPECT_EQ(player.Play(steps + Expectation(path, text, uppercase)), "");
        EXPECT_EQ(player.Finish(), "");
      }
    }
  }
}

}  // namespace
}  // namespace vendrel

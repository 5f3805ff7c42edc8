// Every way by which a text from the lobby or the hub goes into a page's HTML, entity-escaped by one rule.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
};

// The help set-up writes a group as "(name#id items)" and a topic as "<topic=name>".
constexpr char kHelpSteps[] = R"(include help/help.setup
    start
    click button_help
    tick
    lobby {"categories": [CATEGORY]}
    lobby-event 11)";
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
     "URLs:\t<br>\n(0) https://past.test/?q=", "\t<br>\n\t<br>\nTags:\t<br>\n...", ")"},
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

std::string StepsFor(const HtmlPath& path, std::string_view text) {
  std::string steps;
  // The history is a real-money player's, in a skin of its own.
  if (*path.steps == '\0') {
    steps = R"(include hub-ui/bare.setup
        add ROOT {"name": "window_gamehistory", "kind": "window", "visible": false, "children": [{"name": "gamehistory_browser", "kind": "browser"}, {"name": "gamehistory_dump", "kind": "text"}]}
        start
        url-pack history "https://past.test/?q=TEXT"
        event ROOT 2153 gamehistory
        tick)";
  } else {
    steps = "include common.setup\n" + ReplaceAll(kHelpSteps, "CATEGORY", path.steps);
  }
  std::string lines;
  for (const std::string& line : CVector(ReplaceAll(steps, "TEXT", InJsonString(text)), "\n")) {
    lines += Trim(line) + "\n";
  }
  return lines;
}

std::string Expectation(const HtmlPath& path, std::string_view text) {
  const std::string escaped = EscapedForHtml(path.menu_id ? ReplaceAll(text, " ", "-") : std::string(text));
  const std::string carried = path.before + escaped + path.after;
  return "expect-any-order " + (path.head + sandbox::Quote(carried) + path.tail) + "\n";
}

TEST(OutsideHtmlTest, EveryTemplateWritesTheLobbysAndTheHubsTextsAsEntities) {
  for (const HtmlPath& path : kPaths) {
    for (const std::string_view text : kTexts) {
      SCOPED_TRACE(std::string(path.name) + ": " + std::string(text));
      sandbox::Player player(
          {.factory = [](IEngine* engine, const IQMVar* params) { return new RoundGame(engine, *params); }});
      EXPECT_EQ(player.Play(StepsFor(path, text) + Expectation(path, text)), "");
      EXPECT_EQ(player.Finish(), "");
    }
  }
}

}  // namespace
}  // namespace vendrel

// Every way by which a page, a movie, another module or the skin names a URL pack for the hub to look up, under one
// rule.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/log_text.h"
#include "core/strings.h"
#include "sandbox/common/json.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

/// Steps that hand the text NAME (written there as JSON) to the module, the last of them the one that asks for it.
struct PackPath {
  const char* name;
  const char* steps;
};

const PackPath kPaths[] = {
    {"page's custom page", R"(add ROOT {"name": "custompage_browser", "kind": "browser"}
        start
        command custompage_browser custompage {"urlid": NAME})"},
    {"page request of another module", R"(start
        event ROOT 2154 {"urlid": NAME, "external": 1})"},
    {"movie", R"(include flash/flash.setup
        include flash/register.setup
        flash-call flash_minigame dlGetVendrelURL NAME
        tick)"},
    {"login banner", R"(add ROOT {"name": "loginbanner", "kind": "browser", "properties": {"urlid": NAME}}
        start)"},
};

/// A name, and whether the hub is asked for it.
struct PackName {
  std::string given;
  bool asked;
};

const PackName kNames[] = {
    {"promo", true},        {"link_latest.v-2", true}, {"any\r\npack\x1b", false},
    {"../../promo", false}, {"promo page", false},     {"promo?x=1", false},
};

/// The steps with the name in place, each line at the left margin, where a step begins.
std::string StepsFor(const PackPath& path, const std::string& name) {
  std::string steps;
  for (const std::string& line : CVector(path.steps, "\n")) steps += Trim(line) + "\n";
  steps.replace(steps.find("NAME"), std::string_view("NAME").size(), sandbox::ToJson(CQMVar(name)));
  return steps;
}

std::string Expectations(const PackName& name) {
  if (name.asked) return "expect hub.RequestUrlPack(" + sandbox::Quote(name.given) + ", ...)";
  return "expect-no hub.RequestUrlPack(...)\nexpect-any-order engine.WriteLog(2, " +
         sandbox::Quote("Not asked for, no URL-pack name: " + LoggableText(name.given)) + ")";
}

TEST(OutsidePackNameTest, EveryPathAsksTheHubOnlyForAPlainName) {
  for (const PackPath& path : kPaths) {
    for (const PackName& name : kNames) {
      SCOPED_TRACE(std::string(path.name) + ": " + sandbox::Quote(name.given));
      sandbox::Player player(
          {.factory = [](IEngine* engine, const IQMVar* params) { return new RoundGame(engine, *params); }});
      EXPECT_EQ(player.Play("include common.setup\nurl-pack promo https://promo.test/\n" + StepsFor(path, name.given) +
                            Expectations(name)),
                "");
      EXPECT_EQ(player.Finish(), "");
    }
  }
}

}  // namespace
}  // namespace vendrel

/*
 * Compares what a player did and holds with what a scenario expects. A step's handler takes its
 * arguments in the order they are written, returns quietly when the expectation holds and throws
 * an Error with both sides when it does not. Checks on effects match lines against patterns and
 * end in Mismatch; checks on values and object members go through ExpectFits and Fits. Of the
 * effect checks, the ordered one alone moves the player's mark of effects passed, so the others
 * can stand between two ordered steps without disturbing them.
 */
#include <algorithm>

#include "sandbox/player/steps.h"

namespace vendrel::sandbox {
namespace {

using Effects = std::span<const std::string>;

[[noreturn]] void Mismatch(const std::string& expected, Effects actual) {
  std::string report = "effects differ\n  expected: " + expected + "\n  actual:   ";
  for (const std::string& line : actual) report += (&line == actual.data() ? "" : "\n            ") + line;
  throw Error(actual.empty() ? report + "no effect" : report);
}

std::vector<std::string> Select(Effects effects, const std::string& pattern) {
  std::vector<std::string> found;
  std::copy_if(effects.begin(), effects.end(), std::back_inserter(found),
               [&](const std::string& line) { return Matches(line, pattern); });
  return found;
}

void ExpectInOrder(Player& player, Arguments& arguments) {
  const Effects effects = player.effects();
  // A reference, so the mark outlasts this step and a later "expect" goes on from it. With the
  // effects A, B, C, expecting B moves the mark from 0 to 2; expecting A next then fails as "A
  // after B".
  std::size_t& passed = player.effects_passed();
  for (const std::string& pattern : arguments.Lines()) {
    std::size_t next = passed;
    while (next < effects.size() && !Matches(effects[next], pattern)) ++next;
    if (next >= effects.size()) {
      // A match among all the effects but none from the mark on must lie before the mark. So the
      // mark is at least 1 here and the index below cannot fall under 0.
      const bool too_early = !Select(effects, pattern).empty();
      Mismatch(too_early ? pattern + " after " + effects[std::min(passed, effects.size()) - 1] : pattern, effects);
    }
    // Passes the matched effect itself, so two equal patterns need two effects.
    passed = next + 1;
  }
}

// Looks for each pattern by itself among all the effects, passed or not, so one effect may satisfy
// several patterns.
void ExpectInAnyOrder(Player& player, Arguments& arguments) {
  for (const std::string& pattern : arguments.Lines()) {
    if (Select(player.effects(), pattern).empty()) Mismatch(pattern, player.effects());
  }
}

void ExpectTimes(Player& player, Arguments& arguments, int count) {
  for (const std::string& pattern : arguments.Lines()) {
    const std::vector<std::string> found = Select(player.effects(), pattern);
    if (std::ssize(found) == count) continue;
    Mismatch((count == 0 ? "no " : std::to_string(count) + " of ") + pattern, found.empty() ? player.effects() : found);
  }
}

void ExpectNothing(Player& player, Arguments&) {
  if (!player.effects().empty()) Mismatch("no effect", player.effects());
}

void ExpectMembers(Object& object, const Var& expected) {
  const Var state = object.State();
  for (const auto& [name, value] : expected.children()) {
    if (!state.HasChild(name.c_str())) throw Error(Quote(object.label()) + " has no " + Quote(name));
    ExpectFits(Quote(name) + " of " + Quote(object.label()), state.FindChild(name.c_str()), value);
  }
}

void ExpectState(Player& player, Arguments& arguments) {
  Object& object = player.host()[arguments.Text()];
  const Var expected = arguments.Value();
  // With no members the comparing loop would not run, and the step would pass without checking
  // anything.
  if (expected.GetChildCount() == 0) throw Error("expected the members to compare, not " + ToJson(expected));
  ExpectMembers(object, expected);
}

void ExpectText(Player& player, Arguments& arguments) {
  Object& object = player.host()[arguments.Text()];
  ExpectMembers(object, Var().Set("text", arguments.Text()));
}

auto ExpectFlag(const char* name, bool value) {
  return [=](Player& player, Arguments& arguments) {
    // Asks for an object before testing for the end, so a step without one is not passed over in
    // silence.
    do {
      ExpectMembers(player.host()[arguments.Text()], Var().Set(name, value));
    } while (!arguments.AtEnd());
  };
}

template <Var& (Engine::*kTree)(const std::string&)>
void ExpectValue(Player& player, Arguments& arguments) {
  // Read in a statement of its own: the key stands before the value, and C++ does not fix the
  // order in which a call's arguments are evaluated.
  const std::string key = arguments.Text();
  ExpectFits(Quote(key), (player.host().engine().*kTree)(key), arguments.Value());
}

void ExpectResult(Player& player, Arguments& arguments) {
  ExpectFits("the result", player.result(), arguments.Value());
}

}  // namespace

bool Fits(const IQMVar& actual, const Var& expected) {
  if (expected.IsNull() || actual.IsNull()) return expected.IsNull() && actual.IsNull();
  if (actual.GetType() == VarType::Double || expected.GetType() == VarType::Double) {
    // As printed, because the host keeps floats.
    return ToJson(actual) == ToJson(expected);
  }
  if (actual.GetType() != expected.GetType()) return false;
  if (expected.GetType() != VarType::Map) return Matches(actual.GetString(), expected.GetString());
  // An empty map, or one with a child "0" as a list has, must agree in its number of children;
  // another map may name just some of them. So [1, 2] does not fit an actual [1, 2, 3], but {"a":
  // 1} fits {"a": 1, "b": 2}.
  const bool whole = expected.GetChildCount() == 0 || expected.HasChild("0");
  if (whole && actual.GetChildCount() != expected.GetChildCount()) return false;
  return std::all_of(expected.children().begin(), expected.children().end(),
                     [&](const auto& child) { return Fits(actual.FindChild(child.first.c_str()), child.second); });
}

void ExpectFits(const std::string& what, const IQMVar& actual, const Var& expected) {
  if (Fits(actual, expected)) return;
  throw Error(what + " differs\n  expected: " + ToJson(expected) + "\n  actual:   " + ToJson(actual));
}

std::span<const Step> ExpectationSteps() {
  // Static, because the returned span points into the table. In "expect-count", Int() runs before
  // ExpectTimes is entered, so the count is taken before the patterns are read.
  static const Step kSteps[] = {
      {"expect", "PATTERN", ExpectInOrder},
      {"expect-any-order", "PATTERN", ExpectInAnyOrder},
      {"expect-no", "PATTERN", [](Player& player, Arguments& rest) { ExpectTimes(player, rest, 0); }},
      {"expect-count", "COUNT PATTERN", [](Player& player, Arguments& rest) { ExpectTimes(player, rest, rest.Int()); }},
      {"expect-nothing", "", ExpectNothing},
      {"expect-result", "VALUE", ExpectResult},
      {"expect-state", "OBJECT MEMBERS", ExpectState},
      {"expect-text", "OBJECT TEXT", ExpectText},
      {"expect-visible", "OBJECT...", ExpectFlag("visible", true)},
      {"expect-hidden", "OBJECT...", ExpectFlag("visible", false)},
      {"expect-enabled", "OBJECT...", ExpectFlag("enabled", true)},
      {"expect-disabled", "OBJECT...", ExpectFlag("enabled", false)},
      {"expect-setting", "KEY VALUE", ExpectValue<&Engine::Setting>},
      {"expect-registry", "NAME VALUE", ExpectValue<&Engine::Registry>},
  };
  return kSteps;
}

}  // namespace vendrel::sandbox

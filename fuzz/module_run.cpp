/*
 * Drives the module inside a sandboxed host from a fuzzer's input. The input is split into steps,
 * and the first word of each decides whether it is played, replaced or dropped. Each call into the
 * player returns a text of broken rules, which must pass through Check before the next step, so
 * the run aborts at the first breach.
 */
#include "fuzz/module_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/entry_guard.h"
#include "game/page/vendrel_game.h"
#include "sandbox/player/player.h"
#include "sandbox/player/script.h"

namespace vendrel::fuzz {
namespace {

/// Long inputs only slow the fuzzer down: every step of interest is reached well within this many.
constexpr std::size_t kMaxSteps = 64;

std::unique_ptr<CGame> MakeModule(const IEngine* engine, const IQMVar& params) {
  return std::make_unique<CVendrelGame>(engine, params);
}

sandbox::PlayerOptions MakeOptions() {
  // Every input is set up from the same files: read and parse them once.
  static const auto files = std::make_shared<sandbox::FileCache>();
  sandbox::PlayerOptions options;
  options.files = files;
  options.factory = [](IEngine* engine, const IQMVar* params) { return CreateGuardedGame(MakeModule, engine, params); };
  options.record_effects = false;
  options.lenient = true;
  return options;
}

void Check(const std::string& broken_rules) {
  if (broken_rules.empty()) return;
  std::fprintf(stderr, "The module broke a rule of the host:\n%s\n", broken_rules.c_str());
  std::abort();
}

// Without a blank the find gives npos and the whole step is the word; a step that begins with a
// blank gives an empty word. The view points into the step's text.
std::string_view FirstWord(std::string_view step) {
  return step.substr(0, step.find_first_of(" \t\n"));
}

}  // namespace

void PlayAgainstModule(std::string_view input, const StepFilter& filter) {
  sandbox::Player player(MakeOptions());
  Check(player.Play("include all_features.setup"));
  bool started = !filter.before_start;
  if (started) Check(player.Play("start"));

  std::size_t played = 0;
  for (const sandbox::ScriptStep& step : sandbox::SplitScript(input, 1)) {
    // Dropped steps count too, so the 65th step ends the loop whatever came before it.
    if (++played > kMaxSteps) break;
    const std::string_view word = FirstWord(step.text);
    if (word == "tick") {
      Check(player.Play("tick"));
    } else if (word == "start" && !started) {
      // Any later "start" falls through to the filter's words, so the module is not started twice
      // unless they list it.
      started = true;
      Check(player.Play("start"));
    } else if (std::find(filter.words.begin(), filter.words.end(), word) != filter.words.end()) {
      Check(player.Play(step.text));
    }
  }
  // Reached when no "start" came within the step limit, so that the changes made before still meet
  // a starting module.
  if (!started) Check(player.Play("start"));
  Check(player.Play("tick 2"));
  Check(player.Finish());
}

}  // namespace vendrel::fuzz

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/player/module.h"

namespace vendrel::sandbox {

/// Replays scenarios under faults, one fault at a time. A normal run of each scenario shows what there is to take away,
/// and every variant is played in a process of its own, so that a crash, a hang or a leak is that variant's alone.
///
/// | Kind | Its variants |
/// |---|---|
/// | `skin` | each object that a skin was read with, left out; each interface that the module asked for, refused |
/// | `hub` | the nth fallible hub call failing, for every n that the normal run reached; the hub library missing |
/// | `close` | after each step, the module left for good (the host's close), or released; the scenario then goes on |
/// | `clock` | the clock starting so that it passes 2^31, or 2^32, halfway through the scenario's time |
/// | `locale` | the host process in a locale with a decimal comma |
/// | `alloc` | the module's first allocation from each distinct stack failing |
/// | `money` | each allocation of the module failing in turn, where money moves, limits change or counts go |
/// | `reenter` | a tick, a leave or a release inside the 1st, 2nd, 4th... host or hub call of each stack |
///
/// Expectations are passed over, and so is a step that cannot be carried out: what counts are the rules (see
/// docs/scenarios.md); under `clock` and `locale`, that the transcript is that of the normal run; under `money`, that
/// the operation which ran out of memory was done whole or not at all (see books.h); under `reenter`, that no call
/// reaches the host once the module has left but those that balance what it did before.
struct SweepOptions {
  std::string kind;
  /// Plays all variants of every scenario when empty; else a sample: `sample` pairs of a scenario, drawn alike, and a
  /// variant of it, drawn alike.
  std::optional<std::uint32_t> seed;
  int sample = 40;
  /// Without a seed: plays only the variants of the whole sweep whose place in it, counted from 0, leaves `part` when
  /// divided by `parts`, so that `parts` runs, each with another part, play the whole sweep once between them.
  int part = 0;
  int parts = 1;
  /// The scenario files; empty for every one of this build.
  std::vector<std::string> scenarios;
  /// How many variants run at once.
  int jobs = 1;
  /// A variant that takes longer is taken to hang.
  int timeout_seconds = 120;
  /// Makes the module in each run, as PlayerOptions::factory does; when empty, each run loads the library.
  ModuleFactory factory;
  /// Sees each line of the report.
  std::function<void(const std::string& line)> print;
};

/// The kinds, for the usage text.
std::string SweepKinds();

enum class SweepResult { Passed, Failed, Impossible };

/// Plays the sweep and reports each variant that failed, and a summary. Failed when any failed, or the options are
/// wrong; Impossible when this system lacks what the kind needs.
SweepResult Sweep(const SweepOptions& options);

}  // namespace vendrel::sandbox

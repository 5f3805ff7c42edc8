#pragma once

#include <initializer_list>
#include <string_view>

namespace vendrel::fuzz {

/// Which steps a target lets through, and when the module starts.
struct StepFilter {
  /// The first words of the steps that are played; the others are dropped. "tick" is always let through, and always
  /// as one tick, so that an input cannot make time pass for hours.
  std::initializer_list<std::string_view> words;
  /// Whether the steps come before the module starts, as changes of the skin do. It then starts at the first step
  /// "start", or after the last step.
  bool before_start = false;
};

/// Plays the input as scenario steps (see docs/scenarios.md) against a fresh host and hub with every feature present,
/// in which the module, built in this process, is started unless `filter.before_start`. Steps that cannot be carried
/// out are passed over. Aborts, as a fuzz target reports a fault, when the module breaks a rule of the host: an
/// exception at its edge, a lock or reference left held, a call it may not make.
void PlayAgainstModule(std::string_view input, const StepFilter& filter);

}  // namespace vendrel::fuzz

#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sandbox/player/player.h"

// The tables of the scenario language.

namespace vendrel::sandbox {

/// The skin, the host's values and the module's life.
std::span<const Step> SetUpSteps();
/// What the player, the pages, the movies and the clock do.
std::span<const Step> ActionSteps();
std::span<const Step> ExpectationSteps();

/// Whether `actual` fits. Texts are patterns (see Matches), numbers compare by value,
/// a list must fit entry by entry, and of any other map only the members that `expected` names count.
bool Fits(const IQMVar& actual, const Var& expected);
/// Throws Error, showing both values, unless `actual` fits.
void ExpectFits(const std::string& what, const IQMVar& actual, const Var& expected);

}  // namespace vendrel::sandbox

#pragma once

#include <cstdint>

namespace vendrel {

/// The kinds of a tracked event.
inline constexpr int kTrackClient = 1;
inline constexpr int kTrackGame = 2;
inline constexpr int kTrackInGame = 4;
inline constexpr int kTrackInGameCustom = 8;

/// The value of a tracked event that has none.
inline constexpr std::int64_t kNoTrackValue = -1;

}  // namespace vendrel

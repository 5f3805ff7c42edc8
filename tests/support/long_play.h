#pragma once

#include <cstdint>
#include <string>

#include "sandbox/player/player.h"

// The module over a long play, as the host runs it: the shipped library with every feature present, ticking every
// 50 ms, with a balance notification about once a second. The benchmark measures it at length, and a test in short.

namespace vendrel {

/// The period of the tick.
constexpr int kLongPlayTickMs = 50;
/// Ticks before any measurement, for the start's downloads, timers and first allocations to settle.
constexpr int kLongPlayWarmUpTicks = 1000;
/// A balance notification every so many ticks.
constexpr int kLongPlayTicksPerPacket = 20;
/// What the heap may grow by over a long play after the warm-up, in bytes a tick: 1 MiB a million ticks. Whatever
/// the module keeps for each notification, or for every tick or two, soon passes it.
constexpr double kLongPlayHeapGrowthPerTick = 1024.0 * 1024 / 1'000'000;

/// A player that loads the built library and keeps no transcript of effects.
sandbox::PlayerOptions LongPlayOptions();

/// Starts the module with every feature present and plays the warm-up. The failure, or empty.
std::string StartLongPlay(sandbox::Player& player);

/// Plays `ticks` ticks with the traffic: the balance envelopes in turn, one before every kLongPlayTicksPerPacket-th
/// tick, the first one at once. The first failure, or empty.
std::string PlayWithTraffic(sandbox::Player& player, std::int64_t ticks);

/// The bytes that the process's heaps have handed out and not taken back, whoever asked for them, small or large
/// blocks alike: a sanitizer's count where one allocates, the C runtime's otherwise, a walk over every heap of the
/// process on Windows. Any thread.
std::uint64_t HeapInUse();

}  // namespace vendrel

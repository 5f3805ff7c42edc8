#pragma once

#include <cstdint>

#ifdef _WIN32
#define PSAPI_VERSION 2
#include <windows.h>
// The one above comes first.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace vendrel {

/// The most memory that the process has held in RAM since it started.
inline std::uint64_t PeakResidentBytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
#endif
}

}  // namespace vendrel

#include "core/exception_barrier.h"

#include <array>
#include <cstdio>

#include "vendrel/engine.h"
#include "vendrel/game.h"

namespace vendrel {

void LogException(IEngine& engine, const char* operation, const char* what) noexcept {
  constexpr int kLogLevelCritical = 1;  // More urgent than any line of the client log.
  std::array<char, 512> line{};
  std::snprintf(line.data(), line.size(), "%s%s: %s", kExceptionLogPrefix, operation, what);
  engine.WriteLog(kLogLevelCritical, line.data());
}

}  // namespace vendrel

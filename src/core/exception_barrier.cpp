#include "core/exception_barrier.h"

#include <array>
#include <cstdio>

#include "core/log_text.h"
#include "vendrel/engine.h"
#include "vendrel/game.h"

namespace vendrel {

void LogException(IEngine& engine, const char* operation, const char* what) noexcept {
  constexpr int kLogLevelCritical = 1;  // More urgent than any line of the client log.
  std::array<char, 512> raw{};
  std::snprintf(raw.data(), raw.size(), "%s%s: %s", kExceptionLogPrefix, operation, what);
  // What an exception says may quote text from outside, so it takes the rule of every other line.
  std::array<char, 512> line{};
  LoggableText(raw.data(), line);
  engine.WriteLog(kLogLevelCritical, line.data());
}

}  // namespace vendrel

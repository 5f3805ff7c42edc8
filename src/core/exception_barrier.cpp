#include "core/exception_barrier.h"

#include "core/client_log.h"
#include "vendrel/game.h"

namespace vendrel {

void LogException(IEngine& engine, const char* operation, const char* what) noexcept {
  using Piece = CClientLog::Piece;
  // What an exception says may quote text from outside, so it takes the rule of every other line.
  CClientLog(&engine).WriteWithoutAllocating(
      kLogLevelCritical, {Piece{kExceptionLogPrefix, true}, Piece{operation, true}, Piece{": ", true}, Piece{what}});
}

}  // namespace vendrel

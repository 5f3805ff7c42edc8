#include "core/exception_barrier.h"

#include "core/client_log.h"

namespace vendrel {

void LogException(IEngine& engine, const char* operation, const char* what) noexcept {
  // Only for calls before the module exists, which cannot have left the host yet; the gate logs through its source.
  CHostEngine source(&engine);
  CClientLog(&source).WriteException(operation, what);
}

}  // namespace vendrel

#include "core/exception_barrier.h"

#include "core/client_log.h"

namespace vendrel {

void LogException(IEngineSource& engine, const char* operation, const char* what) noexcept {
  CClientLog(&engine).WriteException(operation, what);
}

}  // namespace vendrel

#pragma once

#include <exception>

namespace vendrel {

class IEngineSource;

/// Writes to the host's log that an exception ended the operation (CClientLog::WriteException), unless the module has
/// left. Allocates nothing, because the exception may be that memory has run out.
void LogException(IEngineSource& engine, const char* operation, const char* what) noexcept;

/// Runs the function, and logs whatever it throws. Every way from the host into the library leads through this.
template <typename Function>
void RunCatching(IEngineSource& engine, const char* operation, Function function) noexcept {
  try {
    function();
  } catch (const std::exception& error) {
    LogException(engine, operation, error.what());
  } catch (...) {
    LogException(engine, operation, "unknown exception");
  }
}

}  // namespace vendrel

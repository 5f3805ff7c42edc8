#include "os/win32/internet_handle.h"

#include <chrono>
#include <memory>
#include <utility>

namespace vendrel::os {
namespace {

constexpr DWORD kGraceMs = 1000;
constexpr DWORD kTickErrorMs = 50;
constexpr DWORD kShortestTimeoutMs = 1000;
constexpr DWORD kFallbackTimeoutMs = 60'000;

/// What the caller and the call's thread share; the last of the two to let go of it frees it.
struct WatchedCall {
  std::function<bool(HINTERNET)> call;
  HINTERNET handle;
  HMODULE module = nullptr;  ///< Keeps this library loaded while the thread runs.
  HttpResult result = HttpResult::Failed;
};

/// Only a server that was never reached, or whose name was not found, cannot have any of the request.
HttpResult ResultOfError(DWORD error) {
  switch (error) {
    case ERROR_INTERNET_TIMEOUT:
      return HttpResult::TimedOut;
    case ERROR_INTERNET_CANNOT_CONNECT:
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
      return HttpResult::Unsent;
    default:
      return HttpResult::Failed;
  }
}

DWORD WINAPI MakeCall(void* argument) {
  const HMODULE module = [&] {
    const std::unique_ptr<std::shared_ptr<WatchedCall>> shared(static_cast<std::shared_ptr<WatchedCall>*>(argument));
    WatchedCall& watched = **shared;
    SetLastError(ERROR_SUCCESS);
    if (watched.call(watched.handle)) {
      watched.result = HttpResult::Ok;
    } else {
      watched.result = ResultOfError(GetLastError());
    }
    return watched.module;
  }();
  // A caller that gave up on the call may have unloaded the library but for this thread's hold on it.
  FreeLibraryAndExitThread(module, 0);
}

DWORD TimeoutMs(HINTERNET handle, DWORD option, DWORD configured_ms) {
  DWORD timeout = configured_ms;
  DWORD size = sizeof timeout;
  if (timeout == 0) InternetQueryOptionA(handle, option, &timeout, &size);
  return timeout >= kShortestTimeoutMs && timeout < INFINITE - kGraceMs ? timeout : kFallbackTimeoutMs;
}

/// A thread for the call that holds this library loaded while it runs; null when none can be had.
HANDLE StartCall(const std::shared_ptr<WatchedCall>& watched) {
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&MakeCall),
                          &watched->module)) {
    return nullptr;
  }
  auto shared = std::make_unique<std::shared_ptr<WatchedCall>>(watched);
  const HANDLE thread = CreateThread(nullptr, 0, MakeCall, shared.get(), 0, nullptr);
  if (thread) {
    static_cast<void>(shared.release());
  } else {
    FreeLibrary(watched->module);
  }
  return thread;
}

}  // namespace

HttpResult CallWithWatchdog(InternetHandle& handle, DWORD timeout_option, DWORD configured_ms,
                            std::function<bool(HINTERNET)> call) {
  if (!handle) return HttpResult::Failed;
  const DWORD timeout = TimeoutMs(handle.get(), timeout_option, configured_ms);
  const auto limit = static_cast<DWORD>(HttpHeadTimeLimit(std::chrono::milliseconds(timeout)).count());
  const DWORD start = GetTickCount();
  const auto watched = std::make_shared<WatchedCall>(WatchedCall{std::move(call), handle.get()});
  const HANDLE thread = StartCall(watched);
  if (!thread) return HttpResult::Failed;

  const bool timed_out = WaitForSingleObject(thread, limit) != WAIT_OBJECT_0;
  if (timed_out) {
    // Closing the handle makes the call return on most systems. Where it does not, and the server goes on sending,
    // the thread is left to end when the call does: it holds what the call needs.
    handle.reset();
    WaitForSingleObject(thread, kGraceMs);
  }
  CloseHandle(thread);
  if (timed_out) return HttpResult::TimedOut;

  // A silent server is sometimes reported as a broken or refused connection, which would earn it a second wait.
  const bool failed_late = watched->result != HttpResult::Ok && GetTickCount() - start + kTickErrorMs >= timeout;
  return failed_late ? HttpResult::TimedOut : watched->result;
}

}  // namespace vendrel::os

#include "os/win32/internet_handle.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "os/carried_exception.h"

namespace vendrel::os {
namespace {

constexpr DWORD kGraceMs = 1000;
constexpr DWORD kTickErrorMs = 50;
constexpr DWORD kShortestTimeoutMs = 1000;
constexpr DWORD kFallbackTimeoutMs = 60'000;
/// How soon a cancel is seen.
constexpr DWORD kCancelPollMs = 50;

/// What the caller and the call's thread share; the last of the two to let go of it frees it.
struct WatchedCall {
  std::function<bool(HINTERNET)> call;
  HINTERNET handle;
  HMODULE module = nullptr;  ///< Keeps this library loaded while the thread runs.
  HttpResult result = HttpResult::Failed;
  /// What the call threw, such as a lack of memory, which may not leave the thread; the caller throws it.
  CarriedException thrown{};
};

DWORD WINAPI MakeCall(void* argument) {
  const HMODULE module = [&] {
    const std::unique_ptr<std::shared_ptr<WatchedCall>> shared(static_cast<std::shared_ptr<WatchedCall>*>(argument));
    WatchedCall& watched = **shared;
    SetLastError(ERROR_SUCCESS);
    const bool made = watched.thrown.Run(false, [&] { return watched.call(watched.handle); });
    watched.result = made ? HttpResult::Ok : ResultOfError(GetLastError());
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

/// Waits for `thread` for at most `limit_ms`, or until `cancelled` becomes true; false when it is still running.
bool AwaitCall(HANDLE thread, DWORD limit_ms, const std::atomic<bool>* cancelled) {
  const DWORD start = GetTickCount();
  for (DWORD waited = 0; waited < limit_ms && !(cancelled && *cancelled); waited = GetTickCount() - start) {
    if (WaitForSingleObject(thread, std::min(kCancelPollMs, limit_ms - waited)) == WAIT_OBJECT_0) return true;
  }
  return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
}

}  // namespace

HttpResult ResultOfError(DWORD error) {
  switch (error) {
    case ERROR_INTERNET_TIMEOUT:
      return HttpResult::TimedOut;
    // Only a server that was never reached, or whose name was not found, cannot have any of the request.
    case ERROR_INTERNET_CANNOT_CONNECT:
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
      return HttpResult::Unsent;
    // An answer that WinINet cannot read, or an address that it will not ask for, would be the same at a second try.
    case ERROR_HTTP_INVALID_SERVER_RESPONSE:
    case ERROR_INTERNET_INVALID_URL:
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
      return HttpResult::Refused;
    // Any other failure is one of the connection: it was reset or cut short, its TLS failed, or it was closed.
    default:
      return HttpResult::Failed;
  }
}

HttpResult CallWithWatchdog(InternetHandle& handle, DWORD timeout_option, DWORD configured_ms,
                            const std::atomic<bool>* cancelled, std::function<bool(HINTERNET)> call) {
  if (!handle) return HttpResult::Failed;
  const DWORD timeout = TimeoutMs(handle.get(), timeout_option, configured_ms);
  const auto limit = static_cast<DWORD>(HttpHeadTimeLimit(std::chrono::milliseconds(timeout)).count());
  const DWORD start = GetTickCount();
  const auto watched = std::make_shared<WatchedCall>(WatchedCall{std::move(call), handle.get()});
  const HANDLE thread = StartCall(watched);
  if (!thread) return HttpResult::Failed;

  const bool timed_out = !AwaitCall(thread, limit, cancelled);
  if (timed_out) {
    // Closing the handle makes the call return on most systems. Where it does not, and the server goes on sending,
    // the thread is left to end when the call does: it holds what the call needs. A cancel waits only a moment, so
    // that whoever cancels is not held up by a silent server.
    handle.reset();
    WaitForSingleObject(thread, cancelled && *cancelled ? kCancelPollMs : kGraceMs);
  }
  CloseHandle(thread);
  if (timed_out) return HttpResult::TimedOut;
  watched->thrown.ThrowAny();

  // A silent server is sometimes reported as a broken or refused connection, which would earn it a second wait.
  const bool failed_late = watched->result != HttpResult::Ok && GetTickCount() - start + kTickErrorMs >= timeout;
  return failed_late ? HttpResult::TimedOut : watched->result;
}

}  // namespace vendrel::os

#include "os/win32/internet_handle.h"

#include <process.h>

#include <algorithm>

namespace vendrel::os {
namespace {

constexpr DWORD kGraceMs = 1000;
constexpr DWORD kTickErrorMs = 50;
constexpr DWORD kShortestTimeoutMs = 1000;
constexpr DWORD kFallbackTimeoutMs = 60'000;
/// How soon a cancel is seen.
constexpr DWORD kCancelPollMs = 50;

struct WatchedCall {
  const std::function<bool(HINTERNET)>& call;
  HINTERNET handle;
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

unsigned __stdcall MakeCall(void* argument) {
  auto& watched = *static_cast<WatchedCall*>(argument);
  SetLastError(ERROR_SUCCESS);
  if (watched.call(watched.handle)) {
    watched.result = HttpResult::Ok;
  } else {
    watched.result = ResultOfError(GetLastError());
  }
  return 0;
}

DWORD TimeoutMs(HINTERNET handle, DWORD option, DWORD configured_ms) {
  DWORD timeout = configured_ms;
  DWORD size = sizeof timeout;
  if (timeout == 0) InternetQueryOptionA(handle, option, &timeout, &size);
  return timeout >= kShortestTimeoutMs && timeout < INFINITE - kGraceMs ? timeout : kFallbackTimeoutMs;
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

HttpResult CallWithWatchdog(InternetHandle& handle, DWORD timeout_option, DWORD configured_ms,
                            const std::atomic<bool>* cancelled, const std::function<bool(HINTERNET)>& call) {
  if (!handle) return HttpResult::Failed;
  const DWORD timeout = TimeoutMs(handle.get(), timeout_option, configured_ms);
  const DWORD start = GetTickCount();
  WatchedCall watched{call, handle.get()};
  const auto thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, MakeCall, &watched, 0, nullptr));
  if (!thread) return HttpResult::Failed;

  const bool timed_out = !AwaitCall(thread, timeout + kGraceMs, cancelled);
  if (timed_out) {
    handle.reset();
    WaitForSingleObject(thread, INFINITE);
  }
  CloseHandle(thread);

  // A silent server is sometimes reported as a broken or refused connection, which would earn it a second wait.
  const bool failed_late = watched.result != HttpResult::Ok && GetTickCount() - start + kTickErrorMs >= timeout;
  return timed_out || failed_late ? HttpResult::TimedOut : watched.result;
}

}  // namespace vendrel::os

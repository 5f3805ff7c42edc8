#include "os/win32/internet_handle.h"

#include <process.h>

namespace vendrel::os {
namespace {

constexpr DWORD kGraceMs = 1000;
constexpr DWORD kTickErrorMs = 50;
constexpr DWORD kShortestTimeoutMs = 1000;
constexpr DWORD kFallbackTimeoutMs = 60'000;

struct WatchedCall {
  const std::function<bool(HINTERNET)>& call;
  HINTERNET handle;
  HttpResult result = HttpResult::Failed;
};

unsigned __stdcall MakeCall(void* argument) {
  auto& watched = *static_cast<WatchedCall*>(argument);
  SetLastError(ERROR_SUCCESS);
  if (watched.call(watched.handle)) {
    watched.result = HttpResult::Ok;
  } else if (GetLastError() == ERROR_INTERNET_TIMEOUT) {
    watched.result = HttpResult::TimedOut;
  }
  return 0;
}

DWORD TimeoutMs(HINTERNET handle, DWORD option, DWORD configured_ms) {
  DWORD timeout = configured_ms;
  DWORD size = sizeof timeout;
  if (timeout == 0) InternetQueryOptionA(handle, option, &timeout, &size);
  return timeout >= kShortestTimeoutMs && timeout < INFINITE - kGraceMs ? timeout : kFallbackTimeoutMs;
}

}  // namespace

HttpResult CallWithWatchdog(InternetHandle& handle, DWORD timeout_option, DWORD configured_ms,
                            const std::function<bool(HINTERNET)>& call) {
  if (!handle) return HttpResult::Failed;
  const DWORD timeout = TimeoutMs(handle.get(), timeout_option, configured_ms);
  const DWORD start = GetTickCount();
  WatchedCall watched{call, handle.get()};
  const auto thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, MakeCall, &watched, 0, nullptr));
  if (!thread) return HttpResult::Failed;

  const bool timed_out = WaitForSingleObject(thread, timeout + kGraceMs) != WAIT_OBJECT_0;
  if (timed_out) {
    handle.reset();
    WaitForSingleObject(thread, INFINITE);
  }
  CloseHandle(thread);

  // A silent server is sometimes reported as a broken connection, which would earn it a second wait.
  const bool failed_late = watched.result == HttpResult::Failed && GetTickCount() - start + kTickErrorMs >= timeout;
  return timed_out || failed_late ? HttpResult::TimedOut : watched.result;
}

}  // namespace vendrel::os

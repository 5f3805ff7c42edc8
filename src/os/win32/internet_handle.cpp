#include "os/win32/internet_handle.h"

#include <process.h>

namespace vendrel::os {
namespace {

constexpr DWORD kGraceMs = 1000;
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

DWORD WaitMs(HINTERNET handle, DWORD timeout_option) {
  DWORD timeout = 0;
  DWORD size = sizeof timeout;
  if (!InternetQueryOptionA(handle, timeout_option, &timeout, &size) || timeout < kShortestTimeoutMs ||
      timeout >= INFINITE - kGraceMs) {
    timeout = kFallbackTimeoutMs;
  }
  return timeout + kGraceMs;
}

}  // namespace

HttpResult CallWithWatchdog(InternetHandle& handle, DWORD timeout_option, const std::function<bool(HINTERNET)>& call) {
  if (!handle) return HttpResult::Failed;
  const DWORD wait = WaitMs(handle.get(), timeout_option);
  WatchedCall watched{call, handle.get()};
  const auto thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, MakeCall, &watched, 0, nullptr));
  if (!thread) return HttpResult::Failed;

  const bool timed_out = WaitForSingleObject(thread, wait) != WAIT_OBJECT_0;
  if (timed_out) {
    handle.reset();
    WaitForSingleObject(thread, INFINITE);
  }
  CloseHandle(thread);
  return timed_out ? HttpResult::TimedOut : watched.result;
}

}  // namespace vendrel::os

#pragma once

#include <windows.h>
// WinINet's header needs the one above.
#include <wininet.h>

#include <atomic>
#include <functional>
#include <memory>

#include "os/http_transport.h"

namespace vendrel::os {

struct InternetHandleCloser {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};

using InternetHandle = std::unique_ptr<void, InternetHandleCloser>;

/// How a WinINet call that failed with the error `error` went.
HttpResult ResultOfError(DWORD error);

/// Makes one blocking WinINet call, which tells whether it succeeded, on a thread of its own, because WinINet does not
/// always keep its time-outs. The time-out is `configured_ms` or, when that is 0, the handle's `timeout_option`. When
/// the call outlasts `HttpHeadTimeLimit` of it, or `cancelled` (which may be null) becomes true, `handle` is closed,
/// and left empty, to make the call return, and the result is `TimedOut` a second later at most. The thread has then
/// ended, unless closing the handle did not stop the call: then it runs on until the call returns, and `call` must
/// hold, not borrow, whatever it uses. What `call` throws, such as `std::bad_alloc`, is thrown here once it has ended
/// in time, and dropped with its result otherwise.
HttpResult CallWithWatchdog(InternetHandle& handle, DWORD timeout_option, DWORD configured_ms,
                            const std::atomic<bool>* cancelled, std::function<bool(HINTERNET)> call);

}  // namespace vendrel::os

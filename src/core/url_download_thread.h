#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/data.h"
#include "core/socklib/file_transfer.h"
#include "core/thread.h"

namespace vendrel {

class CUrlDownloadHandler;
class IUrlDownloadListener;

/// Changes once, from `Running` to one of the others.
enum class DownloadStatus { Running = 0, Done = 1, Failed = 2 };

/// One HTTP GET into memory, on a thread of its own. Used alone, its owner polls `GetStatus`.
class CUrlDownloadThread final : public CQMThread {
 public:
  /// Like any negative time-out, it stands for the transfer's own 60 seconds.
  static constexpr int kDefaultTimeout = -1;

  /// Starts the download. A body longer than `max_bytes` fails the download as soon as it is known to be (from its
  /// announced length, or once that many bytes have come), and never holds more than that: every download has a bound
  /// (see DownloadBounds). `handler` and `listener` may be null; the listener is told only through a handler. A
  /// time-out of 0 keeps the system's own. When no thread can be started the status is `Failed` at once and nobody is
  /// told.
  CUrlDownloadThread(std::string url, std::int64_t max_bytes, CUrlDownloadHandler* handler = nullptr,
                     IUrlDownloadListener* listener = nullptr, int timeout_seconds = kDefaultTimeout);

  /// Cancels the download and waits for its thread, which ends soon, however the server behaves (within a fraction of
  /// a second where the system's client lets a call be ended: `os::HttpRequestOptions::cancelled`).
  ~CUrlDownloadThread() override;

  /// Any thread. Ends the download soon, as a failure unless it is over already.
  void Cancel() { transfer_.stop(); }

  const std::string& GetUrl() const { return url_; }

  /// Any thread. Whoever reads `Done` sees the complete data.
  DownloadStatus GetStatus() const { return status_.load(std::memory_order_acquire); }

  /// The bytes received, empty after a failure. Not to be called while the status is `Running`.
  const CQMData& GetData() const { return data_; }

  /// A copy of `GetData`.
  std::string GetDataString() const;

  /// False when the system had no thread to give.
  bool WasStarted() const { return started_; }

 private:
  void Run() noexcept override;
  bool Fetch() noexcept;

  const std::string url_;
  CUrlDownloadHandler* const handler_;
  IUrlDownloadListener* const listener_;
  const int timeout_seconds_;
  const std::int64_t max_bytes_;
  socklib::file_transfer transfer_;  ///< Used by the thread, except for `Cancel`.
  CQMData data_;
  std::atomic<DownloadStatus> status_ = DownloadStatus::Running;
  bool started_ = false;
};

}  // namespace vendrel

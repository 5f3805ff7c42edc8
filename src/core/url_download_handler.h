#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

#include "core/data.h"
#include "core/thread.h"
#include "core/url_download_thread.h"

namespace vendrel {

class IUrlDownloadListener {
 public:
  /// Called once per download, with `Done` or `Failed` (then `data` is empty), and with no lock held. It runs on the
  /// download's thread, or inside `DownloadUrl` when no thread could be started. `url` and `data` are valid during the
  /// call only. An exception that leaves it on the download's thread is dropped.
  virtual void OnUrlDownloaded(const char* url, const CQMData& data, DownloadStatus status) = 0;

 protected:
  ~IUrlDownloadListener() = default;
};

/// Base of a requester of background downloads: starts them, tells a listener when each ends, and deletes the finished
/// ones from a reaper thread of its own. A derived class that is its own listener must call `EndDownloads` first thing
/// in its destructor, so that no download reports to a half-destroyed object.
class CUrlDownloadHandler : public CQMThread, public IUrlDownloadListener {
 public:
  /// Ends every download, as `EndDownloads` does, and the reaper.
  ~CUrlDownloadHandler() override;

  /// Starts a download with the default time-out and returns at once. A body longer than `max_bytes` fails it, as for
  /// `CUrlDownloadThread`. `listener` may be null; otherwise it must live until it has been told.
  void DownloadUrl(const std::string& url, IUrlDownloadListener* listener, std::int64_t max_bytes);

  /// For the download's own thread, as its last step: tells the listener and hands `thread` to the reaper.
  void OnThreadDone(CUrlDownloadThread* thread, IUrlDownloadListener* listener) noexcept;

 protected:
  CUrlDownloadHandler();

  /// Cancels every download, and every one that a listener starts from now on, and returns when each has reported and
  /// its thread is gone, as soon as the destructor of a `CUrlDownloadThread` returns. Not to be called from a listener.
  void EndDownloads();

  /// For handing a result from the listener to another thread. No other operation may be called while it is held.
  std::mutex& GetMutex() { return mutex_; }

 private:
  /// The reaper.
  void Run() noexcept final;

  std::mutex mutex_;  ///< Guards the members below.
  std::condition_variable changed_;
  bool stop_ = false;
  bool ending_ = false;                     ///< Whether a download is cancelled as soon as it starts.
  std::list<CUrlDownloadThread> running_;   ///< Started and not yet reported.
  std::list<CUrlDownloadThread> finished_;  ///< Reported and waiting to be deleted.
};

}  // namespace vendrel

#pragma once

#include <condition_variable>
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
/// ones from a reaper thread of its own. A derived class that is its own listener must call `WaitForDownloads` first
/// thing in its destructor, so that no download reports to a half-destroyed object.
class CUrlDownloadHandler : public CQMThread, public IUrlDownloadListener {
 public:
  /// Waits for every download and for the reaper.
  ~CUrlDownloadHandler() override;

  /// Starts a download with the default time-out and returns at once. `listener` may be null; otherwise it must live
  /// until it has been told.
  void DownloadUrl(const std::string& url, IUrlDownloadListener* listener);

  /// For the download's own thread, as its last step: tells the listener and hands `thread` to the reaper.
  void OnThreadDone(CUrlDownloadThread* thread, IUrlDownloadListener* listener) noexcept;

 protected:
  CUrlDownloadHandler();

  /// Returns when every download has reported and its thread is gone. Not to be called from a listener.
  void WaitForDownloads();

  /// For handing a result from the listener to another thread. No other operation may be called while it is held.
  std::mutex& GetMutex() { return mutex_; }

 private:
  /// The reaper.
  void Run() noexcept final;

  std::mutex mutex_;  ///< Guards the members below.
  std::condition_variable changed_;
  bool stop_ = false;
  std::list<CUrlDownloadThread> running_;   ///< Started and not yet reported.
  std::list<CUrlDownloadThread> finished_;  ///< Reported and waiting to be deleted.
};

}  // namespace vendrel

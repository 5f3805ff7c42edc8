#include "core/url_download_handler.h"

#include <algorithm>

namespace vendrel {

CUrlDownloadHandler::CUrlDownloadHandler() {
  // Without a reaper the finished downloads merely stay until EndDownloads deletes them.
  static_cast<void>(StartThread([this] { CUrlDownloadHandler::Run(); }));
}

CUrlDownloadHandler::~CUrlDownloadHandler() {
  EndDownloads();
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    changed_.notify_all();
  }
  JoinThread();
}

void CUrlDownloadHandler::DownloadUrl(const std::string& url, IUrlDownloadListener* listener, std::int64_t max_bytes) {
  {
    const std::lock_guard lock(mutex_);
    CUrlDownloadThread& download = running_.emplace_back(url, max_bytes, this, listener);
    if (ending_) download.Cancel();
    if (download.WasStarted()) return;
    running_.pop_back();
  }
  if (listener) listener->OnUrlDownloaded(url.c_str(), CQMData(), DownloadStatus::Failed);
}

void CUrlDownloadHandler::OnThreadDone(CUrlDownloadThread* thread, IUrlDownloadListener* listener) noexcept {
  // Taking the lock also lets the DownloadUrl that started this thread finish listing it.
  std::unique_lock lock(mutex_);
  const auto entry = std::ranges::find_if(running_, [thread](const auto& other) { return &other == thread; });
  const bool listed = entry != running_.end();
  lock.unlock();

  try {
    if (listener) listener->OnUrlDownloaded(thread->GetUrl().c_str(), thread->GetData(), thread->GetStatus());
  } catch (...) {
    // Nobody on this thread could handle it, and letting it go would end the host.
  }

  lock.lock();
  if (listed) finished_.splice(finished_.end(), running_, entry);
  changed_.notify_all();
}

void CUrlDownloadHandler::EndDownloads() {
  std::unique_lock lock(mutex_);
  ending_ = true;
  for (CUrlDownloadThread& download : running_) download.Cancel();
  changed_.wait(lock, [this] { return running_.empty(); });
  finished_.clear();
}

void CUrlDownloadHandler::Run() noexcept {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    // Deleting a download joins its thread. That is safe under the lock, which a finished thread never takes again.
    finished_.clear();
    changed_.wait(lock, [this] { return stop_ || !finished_.empty(); });
  }
}

}  // namespace vendrel

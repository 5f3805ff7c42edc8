#include "core/url_download_thread.h"

#include <exception>
#include <utility>

#include "core/socklib/file_transfer.h"
#include "core/socklib/transfer_copy.h"
#include "core/url_download_handler.h"

namespace vendrel {

CUrlDownloadThread::CUrlDownloadThread(std::string url, std::int64_t max_bytes, CUrlDownloadHandler* handler,
                                       IUrlDownloadListener* listener, int timeout_seconds)
    : url_(std::move(url)),
      handler_(handler),
      listener_(listener),
      timeout_seconds_(timeout_seconds),
      max_bytes_(max_bytes) {
  started_ = StartThread([this] { CUrlDownloadThread::Run(); });
  if (!started_) status_ = DownloadStatus::Failed;
}

CUrlDownloadThread::~CUrlDownloadThread() {
  Cancel();
  JoinThread();
}

std::string CUrlDownloadThread::GetDataString() const {
  return std::string(data_.View());
}

void CUrlDownloadThread::Run() noexcept {
  status_.store(Fetch() ? DownloadStatus::Done : DownloadStatus::Failed, std::memory_order_release);
  if (handler_) handler_->OnThreadDone(this, listener_);
}

bool CUrlDownloadThread::Fetch() noexcept {
  bool done = false;
  try {
    if (timeout_seconds_ >= 0) transfer_.set_timeout(timeout_seconds_);
    socklib::bounded_transfer_copy body(max_bytes_);
    transfer_.download_memory(url_, body);
    // A stopped transfer returns with whatever part of the body it had.
    if (!transfer_.stopped()) {
      data_ = body.take();
      done = true;
    }
  } catch (const socklib::transfer_error&) {
    // Only the status tells of a failure.
  } catch (const std::exception&) {
    // Lack of memory must fail the download, not end the host.
  }
  transfer_.close();
  return done;
}

}  // namespace vendrel

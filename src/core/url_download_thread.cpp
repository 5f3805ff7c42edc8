#include "core/url_download_thread.h"

#include <exception>
#include <utility>

#include "core/socklib/file_transfer.h"
#include "core/socklib/transfer_copy.h"
#include "core/url_download_handler.h"

namespace vendrel {

CUrlDownloadThread::CUrlDownloadThread(std::string url, CUrlDownloadHandler* handler, IUrlDownloadListener* listener,
                                       int timeout_seconds)
    : url_(std::move(url)), handler_(handler), listener_(listener), timeout_seconds_(timeout_seconds) {
  started_ = StartThread([this] { CUrlDownloadThread::Run(); });
  if (!started_) status_ = DownloadStatus::Failed;
}

CUrlDownloadThread::~CUrlDownloadThread() {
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
  try {
    socklib::file_transfer transfer;
    if (timeout_seconds_ >= 0) transfer.set_timeout(timeout_seconds_);
    // Straight into a block of the body's size: a copy of a large body would hold it twice.
    socklib::data_transfer_copy body;
    transfer.download_memory(url_, body);
    data_ = body.take();
    return true;
  } catch (const socklib::transfer_error&) {
    return false;
  } catch (const std::exception&) {
    // Lack of memory must fail the download, not end the host.
    return false;
  }
}

}  // namespace vendrel

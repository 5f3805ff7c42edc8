#include "core/url_download_thread.h"

#include <exception>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/socklib/file_transfer.h"
#include "core/socklib/transfer_copy.h"
#include "core/url_download_handler.h"

namespace vendrel {
namespace {

/// Collects a body in a block of its size, and fails the transfer once the body is known to pass a bound. It stays
/// failed, so that the transfer's second try ends at its start: the body would not be shorter.
class BoundedBody final : public socklib::transfer_copy {
 public:
  explicit BoundedBody(std::optional<std::int64_t> max_bytes) : max_bytes_(max_bytes) {
    // A body of unknown length then grows towards the bound, never past it.
    if (max_bytes_) body_.expect(*max_bytes_);
  }

  void expect(std::int64_t size) override {
    Check(size);
    body_.expect(size);
  }
  void write(std::string_view data, std::int64_t position) override {
    Check(position + std::ssize(data));
    body_.write(data, position);
  }
  void finish(std::int64_t size) override {
    Check(size);
    body_.finish(size);
  }

  CQMData take() { return body_.take(); }

 private:
  void Check(std::int64_t end) {
    refused_ = refused_ || (max_bytes_ && end > *max_bytes_);
    if (refused_) throw socklib::transfer_error{socklib::transfer_code::OutOfMemory, "Body too large"};
  }

  const std::optional<std::int64_t> max_bytes_;
  // Straight into a block of the body's size: a copy of a large body would hold it twice.
  socklib::data_transfer_copy body_;
  bool refused_ = false;
};

}  // namespace

CUrlDownloadThread::CUrlDownloadThread(std::string url, CUrlDownloadHandler* handler, IUrlDownloadListener* listener,
                                       int timeout_seconds, std::optional<std::int64_t> max_bytes)
    : url_(std::move(url)),
      handler_(handler),
      listener_(listener),
      timeout_seconds_(timeout_seconds),
      max_bytes_(max_bytes) {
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
    BoundedBody body(max_bytes_);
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

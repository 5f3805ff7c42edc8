#include "core/socklib/file_transfer.h"

#include "core/socklib/transfer_copy.h"

namespace vendrel::socklib {
namespace {

constexpr char kAgent[] = "Quillmar Downloader";

/// A smaller file is not worth resuming.
constexpr std::int64_t kMinResumeSize = 4096;

/// The end of a resumed file is fetched again, to see that the server still has the same file.
constexpr std::int64_t kResumeOverlap = 32;

}  // namespace

void file_transfer::open() {
  if (session_) return;
  if (!os::IsNetworkAvailable()) throw transfer_error{transfer_code::Network, "Internet connection is not available"};
  session_ = os::HttpSession::Open(kAgent);
  if (!session_) throw transfer_error{transfer_code::Network, "Can not open Internet connection"};
}

void file_transfer::connect(const std::string& host, int port, bool force) {
  if (!force && connection_ && host == host_ && port == port_) return;
  open();
  if (connection_) close_connection();
  connection_ = session_->Connect(host, port, std::chrono::seconds(timeout_seconds_));
  if (!connection_) throw transfer_error{transfer_code::Network, "Can not open HTTP connection"};
  host_ = host;
  port_ = port;
}

void file_transfer::request_retry(const std::string& url, transfer_copy& sink, std::int64_t offset, const char* post,
                                  bool allow_cache) {
  delivered_ = false;
  failure_ = os::HttpResult::Ok;
  redirects_left_ = os::kMaxHttpRedirects;
  try {
    exchange(url, sink, offset, post, allow_cache);
  } catch (const transfer_error& first) {
    close();
    if (!may_ask_again(failure_, post && delivered_)) throw;
    try {
      exchange(url, sink, offset, post, allow_cache);
    } catch (const transfer_error&) {
      close();
      throw first;
    }
  }
}

void file_transfer::close_connection() {
  connection_.reset();
  host_.clear();
  port_ = 0;
}

void file_transfer::close() {
  close_connection();
  session_.reset();
}

void file_transfer::download_resume(const std::string& url, const std::string& path, bool allow_cache) {
  if (!try_resume(url, path, allow_cache)) download_file(url, path, allow_cache);
}

bool file_transfer::try_resume(const std::string& url, const std::string& path, bool allow_cache) {
  file_transfer_copy copy(path);
  if (!copy.open_existing() || copy.size() < kMinResumeSize) return false;
  try {
    request_retry(url, copy, copy.size() - kResumeOverlap, nullptr, allow_cache);
    return true;
  } catch (const transfer_error&) {
    close_connection();
    return false;
  }
}

void file_transfer::download_file(const std::string& url, const std::string& path, bool allow_cache) {
  file_transfer_copy copy(path);
  request_retry(url, copy, 0, nullptr, allow_cache);
}

std::string file_transfer::download_memory(const std::string& url) {
  memory_transfer_copy copy;
  download_memory(url, copy);
  return copy.take();
}

void file_transfer::download_memory(const std::string& url, transfer_copy& sink) {
  request_retry(url, sink, 0, nullptr, false);
}

std::string file_transfer::post_memory(const std::string& url, const std::string& post) {
  memory_transfer_copy copy;
  request_retry(url, copy, 0, post.c_str(), false);
  return copy.take();
}

}  // namespace vendrel::socklib

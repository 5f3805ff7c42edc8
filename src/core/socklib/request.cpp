// One exchange of a file_transfer: sending, judging the status and reading the body.

#include <algorithm>
#include <array>
#include <limits>

#include "core/socklib/file_transfer.h"
#include "core/socklib/headers.h"

namespace vendrel::socklib {
namespace {

constexpr int kStatusOk = 200;
constexpr int kStatusPartialContent = 206;
constexpr int kFirstRedirectStatus = 300;
constexpr int kLastRedirectStatus = 307;

constexpr std::size_t kMaxUrlPartLength = 1023;
constexpr std::int64_t kChunkSize = 1024;
constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void fail(const char* message) {
  throw transfer_error{transfer_code::Network, message};
}

os::HttpUrl checked_url(const std::string& url) {
  const auto parts = os::SplitHttpUrl(url);
  if (!parts || parts->host.empty() || std::max(parts->host.size(), parts->path.size()) > kMaxUrlPartLength) {
    fail("URL is incorrectly formed");
  }
  return *parts;
}

}  // namespace

void file_transfer::request(const std::string& url, transfer_copy& sink, std::int64_t offset, const char* post,
                            bool allow_cache) {
  redirects_left_ = os::kMaxHttpRedirects;
  exchange(url, sink, offset, post, allow_cache);
}

void file_transfer::exchange(std::string url, transfer_copy& sink, std::int64_t offset, const char* post,
                             bool allow_cache) {
  std::unique_ptr<os::HttpRequest> answer;
  std::optional<int> status;
  for (;;) {
    cancelled_ = false;
    // A stop from another thread may have come just before the line above.
    if (stopped_) cancelled_ = true;
    answer = send(checked_url(url), offset, post, allow_cache);
    status = answer->StatusCode();
    // Where the connection was closed without a word, the status may be all that is missing.
    if (!status) fail_step(os::HttpResult::Failed, "Unable to read HTTP status code");

    // The transport follows redirects itself; this is one that it did not, as it names no address that can be read,
    // or the one just asked for. Only another address is worth asking for: the one that gave this answer would give
    // it again. Nor is a form sent anew, to any server: the transport followed its redirects as far as they went, and
    // the server that answered has it. Asking counts as a redirect, from the transfer's one budget.
    const bool redirected = *status >= kFirstRedirectStatus && *status <= kLastRedirectStatus;
    if (!redirected || redirects_left_ == 0 || post || os::IsSameHttpUrl(answer->Url(), url)) break;
    url = answer->Url();
    answer.reset();
    --redirects_left_;
  }

  const bool resumed = *status == kStatusPartialContent && offset > 0;
  if (!resumed && *status != kStatusOk) fail("Unexpected status code from HTTP server");
  const bool keep_connection = keeps_alive(*answer);
  receive(*answer, sink, resumed ? offset : 0);
  answer.reset();
  if (!keep_connection) close_connection();
}

std::unique_ptr<os::HttpRequest> file_transfer::send(const os::HttpUrl& url, std::int64_t offset, const char* post,
                                                     bool allow_cache) {
  os::HttpRequestOptions options{url.path, url.secure, post != nullptr, allow_cache, &cancelled_};
  // A kept connection may have been dropped by the server, so a failure earns one more attempt on a fresh one.
  for (bool first_attempt = true;; first_attempt = false) {
    connect(url.host, url.port, false);
    options.max_redirects = redirects_left_;
    auto [result, opened] = connection_->OpenRequest(options);
    if (opened) {
      result = opened->Send(request_headers(options.post, offset), post ? post : "");
      redirects_left_ -= opened->Redirects();
    }
    // Opening a request writes nothing; from the send on, the server may have the request.
    const bool written = opened && result != os::HttpResult::Unsent;
    delivered_ = delivered_ || written;
    if (result == os::HttpResult::Ok) return std::move(opened);

    const char* const message = opened ? "HTTP send request failed" : "HTTP open request failed";
    opened.reset();
    close_connection();
    // A silent server is waited for once in this loop.
    if (!first_attempt || result == os::HttpResult::TimedOut || !may_ask_again(result, post && written)) {
      fail_step(result, message);
    }
  }
}

bool file_transfer::may_ask_again(os::HttpResult failure, bool form_written) const {
  const bool connection_failed =
      failure == os::HttpResult::Failed || failure == os::HttpResult::TimedOut || failure == os::HttpResult::Unsent;
  return connection_failed && !form_written && !cancelled_;
}

void file_transfer::fail_step(os::HttpResult failure, const char* message) {
  failure_ = failure;
  fail(message);
}

void file_transfer::receive(os::HttpRequest& answer, transfer_copy& sink, std::int64_t offset) {
  const auto length = body_length(answer, offset);
  if (length && *length > 0) {
    on_size(offset + *length);
    sink.expect(offset + *length);
  }
  if (const auto name = offered_file_name(answer)) on_file_name(*name);
  read_body(answer, sink, offset, length);
}

void file_transfer::read_body(os::HttpRequest& answer, transfer_copy& sink, std::int64_t offset,
                              std::optional<std::int64_t> length) {
  // Without a length the body runs until the transport says that it has ended.
  const std::int64_t end = length ? offset + std::min(*length, kMaxPosition - offset) : kMaxPosition;
  std::array<char, kChunkSize> chunk;
  std::int64_t position = offset;
  bool complete = position >= end;
  while (!complete && !cancelled_) {
    on_progress(position);
    const std::int64_t wanted = std::min(kChunkSize, end - position);
    const auto [result, count] = answer.Read({chunk.data(), static_cast<std::size_t>(wanted)});
    if (result != os::HttpResult::Ok || (count == 0 && length)) {
      // An error would bring a second try, and with it the download that was just cancelled.
      if (cancelled_) break;
      // A body that ends before its length has lost its connection.
      fail_step(result == os::HttpResult::Ok ? os::HttpResult::Failed : result, "HTTP download failed");
    }
    sink.write({chunk.data(), count}, position);
    position += static_cast<std::int64_t>(count);
    complete = count == 0 || position >= end;
  }
  if (complete) sink.finish(position);
  on_progress(position);
}

}  // namespace vendrel::socklib

#include "os/http_transport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "os/win32/internet_handle.h"

namespace vendrel::os {
namespace {

using TextBuffer = std::array<char, 1024>;
/// Holds the longest address that WinINet takes, which a redirect may name.
using UrlBuffer = std::array<char, INTERNET_MAX_URL_LENGTH + 1>;

/// The most that a query for the whole head may ask room for: some systems count a byte for the terminating zero, or
/// two for each character. `HttpHead` holds the head to its bound.
constexpr DWORD kLargestHeadQuery = 2 * (kMaxHttpHeadBytes + 1);

/// The most that one read takes from WinINet.
constexpr DWORD kReadAheadBytes = 64 * 1024;

/// How much of a redirect's body is taken at a time, to be dropped.
constexpr std::size_t kDropChunkBytes = 4096;

/// Sets an ASCII capital letter to its small one, and leaves a small one as it is.
constexpr char kLowerCaseBit = 0x20;

DWORD RequestFlags(const HttpRequestOptions& options) {
  // Redirects are followed by `Send`, which reads them as the other transport does.
  DWORD flags = INTERNET_FLAG_NO_AUTO_REDIRECT;
  if (!options.allow_cache) flags |= INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
  if (options.secure) flags |= INTERNET_FLAG_SECURE;
  return flags;
}

/// A connection to host:port with the time-outs set; null on failure. A `timeout_ms` of 0 keeps WinINet's own.
InternetHandle ConnectTo(HINTERNET session, const std::string& host, int port, DWORD timeout_ms) {
  InternetHandle connection(InternetConnectA(session, host.c_str(), static_cast<INTERNET_PORT>(port), nullptr, nullptr,
                                             INTERNET_SERVICE_HTTP, 0, 0));
  if (connection && timeout_ms != 0) {
    for (const DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT}) {
      InternetSetOptionA(connection.get(), option, &timeout_ms, sizeof timeout_ms);
    }
  }
  return connection;
}

struct OpenedHandle {
  HttpResult result = HttpResult::Failed;
  InternetHandle handle;  ///< Set exactly when the result is `Ok`.
};

/// Opens a request on `connection`. After a time-out `connection` has been closed, and is empty.
OpenedHandle OpenOn(InternetHandle& connection, DWORD timeout_ms, const HttpRequestOptions& options) {
  // The call may outlive this function when WinINet does not let go of it, so it holds what it takes and gives.
  const auto opened = std::make_shared<HINTERNET>(nullptr);
  const auto open = [opened, path = options.path, verb = options.post ? "POST" : "GET",
                     flags = RequestFlags(options)](HINTERNET parent) {
    const char* accepted_types[] = {"*/*", nullptr};
    *opened = HttpOpenRequestA(parent, verb, path.c_str(), "HTTP/1.1", nullptr, accepted_types, flags, 0);
    return *opened != nullptr;
  };
  const HttpResult result =
      CallWithWatchdog(connection, INTERNET_OPTION_CONNECT_TIMEOUT, timeout_ms, options.cancelled, open);
  // A request that was opened just as the time ran out has been closed along with its connection.
  if (result != HttpResult::Ok) return {result, nullptr};
  return {result, InternetHandle(*opened)};
}

/// Redirects are followed here, by the rule that both transports share, with each step sent once: WinINet would send a
/// form again by itself when the socket of a redirect gives no answer, and follows some redirects without end.
class WinInetRequest final : public HttpRequest {
 public:
  WinInetRequest(InternetHandle handle, HINTERNET session, DWORD timeout_ms, const HttpRequestOptions& options)
      : session_(session),
        handle_(std::move(handle)),
        timeout_ms_(timeout_ms),
        post_(options.post),
        max_redirects_(options.max_redirects),
        allow_cache_(options.allow_cache),
        cancelled_(options.cancelled) {}

  HttpResult Send(const std::string& headers, const std::string& body) override {
    HttpResult result = SendStep(headers, body);
    while (result == HttpResult::Ok) {
      const auto next = NextRedirect(StatusCode().value_or(0), {Url(), post_}, Header("Location").value_or(""));
      if (!next) return result;
      // From here on the server that redirected the request has it, whatever becomes of the next step.
      if (redirects_ >= max_redirects_) return HttpResult::Refused;
      if (!post_ && IsBodyDroppable()) DropBody();
      if (!Reopen(*next)) return HttpResult::Failed;
      ++redirects_;
      result = SendStep(RedirectedHeaders(headers, *next), post_ ? body : std::string());
      if (result == HttpResult::Unsent) result = HttpResult::Failed;
    }
    return result;
  }

  int Redirects() const override { return redirects_; }

  std::optional<int> StatusCode() const override {
    const auto text = Query(HTTP_QUERY_STATUS_CODE);
    if (!text) return std::nullopt;
    int status = 0;
    std::from_chars(text->data(), text->data() + text->size(), status);
    return status;
  }

  std::optional<std::string> Header(const std::string& name) const override { return head_.Find(name); }

  std::string Url() const override {
    UrlBuffer buffer{};
    DWORD size = sizeof buffer;
    return InternetQueryOptionA(handle_.get(), INTERNET_OPTION_URL, buffer.data(), &size) ? buffer.data() : "";
  }

  HttpBodyRead Read(std::span<char> buffer) override {
    if (consumed_ == received_.size()) {
      // The query waits for the body as a read would, time-out included; a read after it failed would wait again.
      DWORD available = 0;
      if (!InternetQueryDataAvailable(handle_.get(), &available, 0, 0) || !ReadAhead(available)) {
        return {ResultOfError(GetLastError())};
      }
      if (received_.empty() && EndsAtMisreadLength()) return {HttpResult::Refused};
    }
    const std::size_t count = std::min(buffer.size(), received_.size() - consumed_);
    std::copy_n(received_.begin() + static_cast<std::ptrdiff_t>(consumed_), count, buffer.begin());
    consumed_ += count;
    return {HttpResult::Ok, count};
  }

 private:
  /// Sends the request of this step of the redirects, once, and reads the head of its answer.
  HttpResult SendStep(const std::string& headers, const std::string& body) {
    // The call may outlive this function when WinINet does not let go of it, so it holds what it sends and receives.
    // The head is taken within the call, and so within its time limit: some systems take a long time to hand over a
    // head of many lines.
    const auto head = std::make_shared<std::string>();
    const auto send = [headers, body, head, post = post_](HINTERNET request) {
      // WinINet only reads the body.
      void* const data = body.empty() ? nullptr : const_cast<char*>(body.data());
      const auto header_length = static_cast<DWORD>(headers.size());
      const auto body_length = static_cast<DWORD>(body.size());
      if (!post) {
        return HttpSendRequestA(request, headers.c_str(), header_length, data, body_length) && TakeHead(request, *head);
      }
      // HttpSendRequestA sends a request once more by itself when a socket that WinINet kept gives no answer. Sent in
      // two steps, the request goes out once and a missing answer is the second step's failure.
      INTERNET_BUFFERSA buffers{.dwStructSize = sizeof buffers,
                                .lpcszHeader = headers.c_str(),
                                .dwHeadersLength = header_length,
                                .dwHeadersTotal = header_length,
                                .lpvBuffer = data,
                                .dwBufferLength = body_length,
                                .dwBufferTotal = body_length};
      return HttpSendRequestExA(request, &buffers, nullptr, 0, 0) && HttpEndRequestA(request, nullptr, 0, 0) &&
             TakeHead(request, *head);
    };
    const HttpResult result = CallWithWatchdog(handle_, INTERNET_OPTION_SEND_TIMEOUT, timeout_ms_, cancelled_, send);
    if (result != HttpResult::Ok) return result;
    // A connection that was closed without a word can pass for an answer with the status 0.
    if (StatusCode() == 0) return HttpResult::Failed;
    return ReadHead(*head) ? HttpResult::Ok : HttpResult::Refused;
  }

  /// The whole head of the answer to `request`, at once, into `head`; false when it is longer than the bound.
  static bool TakeHead(HINTERNET request, std::string& head) {
    head.resize(kLargestHeadQuery);
    DWORD size = kLargestHeadQuery;
    if (!HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, head.data(), &size, nullptr)) return false;
    head.resize(std::min<DWORD>(size, kLargestHeadQuery));
    return true;
  }

  /// Reads the head `raw` by the rule that both transports share; false when it is past its bounds.
  bool ReadHead(std::string_view raw) {
    head_ = {};
    while (!raw.empty()) {
      const std::size_t end = std::min(raw.find('\n'), raw.size() - 1);
      if (!head_.Add(raw.substr(0, end + 1))) return false;
      raw.remove_prefix(end + 1);
    }
    return true;
  }

  /// Reads what is left of a redirect's body and drops it, up to `kMaxDroppedBodyBytes` and within the head's time
  /// limit, so that WinINet may keep its socket for the next step.
  void DropBody() {
    const auto limit = static_cast<DWORD>(HttpHeadTimeLimit(std::chrono::milliseconds(timeout_ms_)).count());
    const DWORD start = GetTickCount();
    std::array<char, kDropChunkBytes> dropped;
    for (std::size_t total = 0; total <= kMaxDroppedBodyBytes && GetTickCount() - start < limit;) {
      if (cancelled_ && *cancelled_) return;
      const auto [result, count] = Read(dropped);
      if (result != HttpResult::Ok || count == 0) return;
      total += count;
    }
  }

  /// Closes the request and opens the one that `next` asks for, on a connection of its own when the host or the port
  /// is another; false when it cannot be opened.
  bool Reopen(const HttpRedirect& next) {
    handle_.reset();
    post_ = next.post;
    const auto url = SplitHttpUrl(next.url);
    if (!url) return false;
    if (!connection_ || url->host != host_ || url->port != port_) {
      connection_ = ConnectTo(session_, url->host, url->port, timeout_ms_);
      host_ = url->host;
      port_ = url->port;
    }
    auto [result, opened] =
        OpenOn(connection_, timeout_ms_, {url->path, url->secure, next.post, allow_cache_, cancelled_});
    handle_ = std::move(opened);
    return result == HttpResult::Ok;
  }

  /// Whether WinINet has ended the body at a length that it read from a Content-Length that HTTP rejects, such as the
  /// 1 of "1e9": such an end cannot be told from the real one.
  bool EndsAtMisreadLength() const {
    if (IsChunked()) return false;
    DWORD length = 0;
    DWORD size = sizeof length;
    if (!HttpQueryInfoA(handle_.get(), HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr)) {
      return false;
    }
    return total_read_ == length && BodyLength() != std::int64_t{length};
  }

  /// Whether WinINet ends the body by its chunks, which it does when the transfer coding is just "chunked".
  bool IsChunked() const {
    const std::string coding = Header("Transfer-Encoding").value_or("");
    constexpr std::string_view kChunked = "chunked";
    return std::equal(coding.begin(), coding.end(), kChunked.begin(), kChunked.end(),
                      [](char a, char b) { return (a | kLowerCaseBit) == b; });
  }

  /// A call into WinINet costs far more than copying what it returns, and callers read in small pieces, so the body
  /// comes in as large a piece as has arrived (`available`, as WinINet says). False when the read fails.
  bool ReadAhead(DWORD available) {
    // At the end nothing is available, and the read of one byte gives the end.
    received_.resize(std::clamp<DWORD>(available, 1, kReadAheadBytes));
    DWORD count = 0;
    const bool read = InternetReadFile(handle_.get(), received_.data(), static_cast<DWORD>(received_.size()), &count);
    received_.resize(read ? count : 0);
    consumed_ = 0;
    total_read_ += received_.size();
    return read;
  }

  std::optional<std::string> Query(DWORD what) const {
    TextBuffer buffer{};
    DWORD size = sizeof buffer;
    if (!HttpQueryInfoA(handle_.get(), what, buffer.data(), &size, nullptr)) return std::nullopt;
    return std::string(buffer.data(), size);
  }

  HINTERNET session_;
  /// The connection of the redirects' requests, to `host_`:`port_`; it outlives the request on it.
  InternetHandle connection_;
  std::string host_;
  int port_ = 0;
  InternetHandle handle_;
  HttpHead head_;  ///< Of the answer to `handle_`.
  DWORD timeout_ms_;
  bool post_;  ///< Whether the request, at this step of its redirects, sends the form.
  int max_redirects_;
  int redirects_ = 0;  ///< How many redirects `Send` has followed.
  bool allow_cache_;
  const std::atomic<bool>* cancelled_;
  std::vector<char> received_;    ///< What WinINet handed over last...
  std::size_t consumed_ = 0;      ///< ...and how much of it the caller has read.
  std::uint64_t total_read_ = 0;  ///< All of the body that WinINet has handed over.
};

class WinInetConnection final : public HttpConnection {
 public:
  WinInetConnection(InternetHandle handle, HINTERNET session, DWORD timeout_ms)
      : handle_(std::move(handle)), session_(session), timeout_ms_(timeout_ms) {}

  OpenedHttpRequest OpenRequest(const HttpRequestOptions& options) override {
    auto [result, opened] = OpenOn(handle_, timeout_ms_, options);
    if (result != HttpResult::Ok) return {result, nullptr};
    return {result, std::make_unique<WinInetRequest>(std::move(opened), session_, timeout_ms_, options)};
  }

 private:
  InternetHandle handle_;
  HINTERNET session_;
  DWORD timeout_ms_;
};

class WinInetSession final : public HttpSession {
 public:
  explicit WinInetSession(InternetHandle handle) : handle_(std::move(handle)) {}

  std::unique_ptr<HttpConnection> Connect(const std::string& host, int port, std::chrono::seconds timeout) override {
    const auto milliseconds = static_cast<DWORD>(std::chrono::milliseconds(timeout).count());
    InternetHandle connection = ConnectTo(handle_.get(), host, port, milliseconds);
    if (!connection) return nullptr;
    return std::make_unique<WinInetConnection>(std::move(connection), handle_.get(), milliseconds);
  }

 private:
  InternetHandle handle_;
};

}  // namespace

bool IsNetworkAvailable() {
  return InternetAttemptConnect(0) == ERROR_SUCCESS;
}

std::unique_ptr<HttpSession> HttpSession::Open(const std::string& agent) {
  InternetHandle session(InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) return nullptr;
  return std::make_unique<WinInetSession>(std::move(session));
}

}  // namespace vendrel::os

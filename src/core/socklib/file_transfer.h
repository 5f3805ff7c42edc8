#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/socklib/errors.h"
#include "os/http_transport.h"

namespace vendrel::socklib {

/// Where the body of an answer goes. Both operations may throw `transfer_error`.
class transfer_copy {
 public:
  virtual ~transfer_copy() = default;

  /// Stores `data`, which may be empty, at byte `position` of the result. A second try writes the same places again.
  virtual void write(std::string_view data, std::int64_t position) = 0;

  /// The body is complete and the result is `size` bytes long: whatever lies beyond is stale.
  virtual void finish(std::int64_t size) = 0;

  /// Before the first write: the server says that the result will be `size` bytes long. It may be wrong.
  virtual void expect(std::int64_t /*size*/) {}
};

/// A blocking HTTP client that fetches one URL at a time. One thread uses it at a time, except for `cancel`. Every
/// failure is a `transfer_error`. Paths are UTF-8.
class file_transfer {
 public:
  virtual ~file_transfer() = default;

  /// Opens the session, unless one is open.
  virtual void open();

  /// Makes the connection to host:port the current one; an equal one is kept unless `force` is set.
  virtual void connect(const std::string& host, int port, bool force);

  /// One exchange: a GET, or a POST of the form text `post` when that is not null. With an `offset` above 0 the body is
  /// asked for from that byte on; a server may still send all of it. A send that fails is attempted once more on a
  /// fresh connection, by `may_ask_again`, unless it timed out. A redirect that the transport did not follow is asked
  /// for once more only at another address, and never for a form; otherwise its status fails. The exchange follows at
  /// most `os::kMaxHttpRedirects` redirects in all, the transport's and its own; as each request may be attempted
  /// twice, it sends at most twice that many requests and two more, whatever the server answers.
  virtual void request(const std::string& url, transfer_copy& sink, std::int64_t offset, const char* post,
                       bool allow_cache);

  /// `request`, tried at most twice, by `may_ask_again`: a POST only when the first try cannot have reached the server.
  /// When both tries fail, the first one's error is raised. The two tries share one budget of redirects.
  virtual void request_retry(const std::string& url, transfer_copy& sink, std::int64_t offset, const char* post,
                             bool allow_cache);

  virtual void close_connection();

  /// Closes the connection and the session.
  virtual void close();

  /// How long a server may stay silent, from the next new connection on; 0 keeps the system's own time-outs.
  void set_timeout(int seconds) { timeout_seconds_ = seconds; }

  /// Any thread. Ends the running request before its next chunk; it returns normally with the part received. A request
  /// that is still waiting for the server fails at once.
  void cancel() { cancelled_ = true; }

  /// Any thread. Cancels the running request and every later one, for an owner that is going away.
  void stop() {
    stopped_ = true;
    cancelled_ = true;
  }

  /// Whether `stop` has been called; what a stopped request leaves in its sink may be a part.
  bool stopped() const { return stopped_; }

  /// Completes the partial file at `path`, or downloads it anew when it is small, missing or not what the server has.
  void download_resume(const std::string& url, const std::string& path, bool allow_cache);

  /// Downloads into a new file at `path`. An existing file is left alone until the body starts to arrive.
  void download_file(const std::string& url, const std::string& path, bool allow_cache);

  /// The body of a GET, never from the cache.
  std::string download_memory(const std::string& url);

  /// Writes the body of a GET into `sink`, never from the cache.
  void download_memory(const std::string& url, transfer_copy& sink);

  /// The body of the answer to a POST of the form text `post`.
  std::string post_memory(const std::string& url, const std::string& post);

 protected:
  /// The expected final size, when the server announces one.
  virtual void on_size(std::int64_t /*total*/) {}

  /// The position in the result, before each chunk and once at the end.
  virtual void on_progress(std::int64_t /*position*/) {}

  /// The file name that the server offers. Unchecked: not fit to be used as a path.
  virtual void on_file_name(const std::string& /*name*/) {}

 private:
  static constexpr int kDefaultTimeoutSeconds = 60;

  /// `request` within the redirects that are left of the transfer's budget.
  void exchange(std::string url, transfer_copy& sink, std::int64_t offset, const char* post, bool allow_cache);
  std::unique_ptr<os::HttpRequest> send(const os::HttpUrl& url, std::int64_t offset, const char* post,
                                        bool allow_cache);
  void receive(os::HttpRequest& answer, transfer_copy& sink, std::int64_t offset);
  void read_body(os::HttpRequest& answer, transfer_copy& sink, std::int64_t offset, std::optional<std::int64_t> length);
  bool try_resume(const std::string& url, const std::string& path, bool allow_cache);
  /// The one rule for a second try after a step that ended in `failure`: only a connection that failed (it was cut,
  /// none was made, or the server stayed silent) may not fail again, since any answer that came would come the same.
  /// Nor is a form sent again once some of it may have been written (`form_written`), nor anything after a cancel.
  bool may_ask_again(os::HttpResult failure, bool form_written) const;
  /// Raises the failure of a step that ended in `failure`, and keeps it for `may_ask_again`.
  [[noreturn]] void fail_step(os::HttpResult failure, const char* message);

  std::unique_ptr<os::HttpSession> session_;
  std::unique_ptr<os::HttpConnection> connection_;
  std::string host_;
  int port_ = 0;
  int timeout_seconds_ = kDefaultTimeoutSeconds;
  int redirects_left_ = 0;  ///< What is left of the running transfer's budget of redirects.
  /// Whether any request of the first try of `request_retry`, redirects included, may have reached a server. A form is
  /// then never sent again, since the server may act on each copy that it gets; a GET may be.
  bool delivered_ = false;
  /// How the step of the last failure ended; `Ok` when that failure was none of a step's, such as a status.
  os::HttpResult failure_ = os::HttpResult::Ok;
  std::atomic<bool> cancelled_ = false;
  std::atomic<bool> stopped_ = false;
};

}  // namespace vendrel::socklib

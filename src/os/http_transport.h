#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "os/http_url.h"

// The system's HTTP client (WinINet or libcurl) as three nested objects: a session makes connections and a connection
// makes requests. Each must be destroyed before the one that made it, and one thread uses them at a time. Every call
// blocks, and no thread started for it outlives the request.

namespace vendrel::os {

/// The most redirects that one transfer follows, those that its requests follow and any that it asks for itself.
inline constexpr int kMaxHttpRedirects = 30;

/// A request that a redirect asks for.
struct HttpRedirect {
  std::string url;
  bool post = false;  ///< Whether it sends the form; a GET has no body.
};

/// The request that the answer `status` to `request` asks for next, where `location` is the value of its Location
/// header (empty when it has none), read by `ResolveHttpUrl`: 307 and 308 send a form again, the other redirects turn
/// it into a GET of the target, as browsers do. Nothing when the answer is no redirect or names no target that can be
/// read, and when it asks for the very request that was just made, since that would only bring the same answer again.
std::optional<HttpRedirect> NextRedirect(int status, const HttpRedirect& request, const std::string& location);

/// The header lines `headers` (each ending in "\n") as the request `next` sends them: one that no longer sends the form
/// leaves out the lines that describe a body, as browsers do.
std::string RedirectedHeaders(std::string_view headers, const HttpRedirect& next);

/// The most bytes of an answer's head, its status line and header lines with their line ends, that either transport
/// takes: many times what a real head holds, and within what libcurl takes in one line. A longer head fails the
/// request, and so do trailers after a chunked body that bring it past this.
inline constexpr std::size_t kMaxHttpHeadBytes = std::size_t{64} * 1024;

/// The most lines of one name that a head may hold; one with more fails the request. Values are joined line by line.
inline constexpr std::size_t kMaxHttpHeaderLines = 100;

/// How long the head of an answer may take to come whole once the request, or a step of its redirects, is on its way:
/// the time-out `timeout`, or a minute when it is below a second, and a second's grace. A server that trickles its
/// head, or sends one without end, is cut off then on both transports.
std::chrono::milliseconds HttpHeadTimeLimit(std::chrono::milliseconds timeout);

/// The header lines of one answer, read once as they come, with the lines of each name joined into one list as HTTP
/// reads them: their values, trimmed, joined by ", ".
class HttpHead {
 public:
  /// Takes the next line of what the server sent, with or without its line end. A status line ("HTTP/", a digit, ".",
  /// a digit, a blank and three digits) is the first line of a head, and the first line after a complete 1xx answer
  /// starts a new head; lines after the empty one that ends the final head (trailers) are left out. The bytes of every
  /// line count, those of the 1xx heads and of the trailers too. False once they are past `kMaxHttpHeadBytes`, or a
  /// head holds more than `kMaxHttpHeaderLines` of a name, and once the answer frames its body in a way that the
  /// readers of HTTP read differently; it is then of no use. Such an answer has a status line anywhere else, or any
  /// other line after a 1xx head; or a head that names Content-Length or Transfer-Encoding with a blank before the
  /// colon or with an empty value, or folds a line onto one of them, or folds onto any line one that, read as a line of
  /// its own, would be one of them (in any case, with any blanks before its colon), or names a transfer coding other
  /// than "chunked" alone and "identity", or, without a transfer coding, has a Content-Length that is neither a
  /// decimal number nor a list of equal ones (lines of one name are one list): each system's client would end or
  /// decode the body by its own reading, and a body could pass for its own chunks.
  bool Add(std::string_view line);

  /// The value of the header `name` (in any case), or nothing when there is none.
  std::optional<std::string> Find(std::string_view name) const;

  /// Whether the empty line that ends the head has come.
  bool IsComplete() const { return complete_; }

 private:
  struct Value {
    std::string text;
    std::size_t lines = 0;
  };

  /// Takes the header line `name`: `value`; false when it is one too many of its name, or frames the body in a way
  /// that the readers of HTTP read differently.
  bool AddField(std::string_view name, std::string_view value);
  /// Whether the head, now that it is complete, names only transfer codings that every reader frames alike.
  bool HasPlainCoding() const;
  /// Whether the head, now that it is complete, frames its body by a coding, or by a length that HTTP reads, or not.
  bool HasSoundLength() const;
  /// Begins the head of the status line `status`; the bytes so far still count.
  void StartHead(int status);
  /// Whether the head is that of a 1xx answer, after which the answer's next head comes.
  bool IsInterim() const;

  std::unordered_map<std::string, Value> values_;  ///< By the name in small letters.
  std::string last_;                               ///< The name whose value a folded line continues.
  std::optional<int> status_;                      ///< Of the head's status line, when it began with one.
  std::size_t lines_ = 0;                          ///< Of the whole answer.
  std::size_t bytes_ = 0;                          ///< Of the whole answer.
  bool complete_ = false;
  bool refused_ = false;
};

/// False when the system knows that it has no network.
bool IsNetworkAvailable();

/// How a blocking step ended. `Failed`, `TimedOut` and `Unsent` are failures of the connection: it was cut, the server
/// stayed silent, or none was made. `Unsent` leaves the server without any of the request: no connection was made, the
/// name did not resolve, or nothing was written. After `Failed` or `TimedOut` the server may have it. `Refused` is an
/// answer that came and cannot be taken: its head is past its bounds or frames its body ambiguously (`HttpHead`), it
/// breaks HTTP where the system's client reads it, its body's framing is broken, or its redirects go on past
/// `HttpRequestOptions::max_redirects`. The server has the request then, and it would answer a second try the same. So
/// it is, too, for an address that the system's client will not ask for.
enum class HttpResult { Ok, Failed, TimedOut, Unsent, Refused };

/// What one read of a body gave: `count` bytes, 0 at the end, when `result` is `Ok`.
struct HttpBodyRead {
  HttpResult result = HttpResult::Ok;
  std::size_t count = 0;
};

/// One exchange. Its redirects are followed by `NextRedirect`, on both transports: between http and https only, with
/// no user name or password that a Location names, and at most `HttpRequestOptions::max_redirects` of them. The
/// server's certificate is always checked.
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;

  /// Sends the request, once, and waits for the head of the answer, redirects followed. Each line of `headers` ends in
  /// "\n". A redirect that names no target that can be read, or the request just made, is the answer.
  virtual HttpResult Send(const std::string& headers, const std::string& body) = 0;

  /// How many redirects `Send` has followed, whatever it gave: each sent the request anew.
  virtual int Redirects() const = 0;

  /// The status of the answer, after a successful `Send`.
  virtual std::optional<int> StatusCode() const = 0;

  /// The value of a header of the answer, or nothing when it has none of that name (in any case). Repeated lines of
  /// the name are one list, as HTTP reads them: their values joined by ", ".
  virtual std::optional<std::string> Header(const std::string& name) const = 0;

  /// The address that gave the answer, after any redirects; empty when the system cannot tell.
  virtual std::string Url() const = 0;

  /// Reads the next bytes of the body into `buffer` and gives their count, 0 at the end, or how it failed. A body that
  /// is cut short may simply end, and one may go on past `BodyLength`; the caller compares. An end that the system's
  /// client took from a Content-Length that `BodyLength` rejects is no end: it is `Refused` instead.
  virtual HttpBodyRead Read(std::span<char> buffer) = 0;

  /// The length of the body as HTTP frames it, once the head has come: nothing when a transfer coding frames it
  /// (Transfer-Encoding overrides Content-Length), and when Content-Length is missing or is neither a decimal number
  /// nor a list of equal ones; then the body runs to its coding's end or to the end of the connection. A number too
  /// large for the type gives the largest there is.
  std::optional<std::int64_t> BodyLength() const;

  /// Whether the body, once the head has come, ends where HTTP says within `kMaxDroppedBodyBytes`, or by its chunks:
  /// such a body of a redirect is read and dropped, so that its socket may serve the next step.
  bool IsBodyDroppable() const;
};

/// The most of a redirect's body that is read and dropped for the sake of its socket: many times what a redirect's page
/// holds. The socket of a longer body is closed.
inline constexpr std::size_t kMaxDroppedBodyBytes = std::size_t{64} * 1024;

struct HttpRequestOptions {
  std::string path;  ///< As `SplitHttpUrl` gives it.
  bool secure = false;
  bool post = false;
  bool allow_cache = false;  ///< Whether the system's cache, where it has one, may give or keep the answer.
  /// May be null. Another thread sets it to end the request, and each blocking call then fails soon. libcurl sees it
  /// within a poll of 100 ms. Under WinINet a read sees it when its wait for the server ends, and a call that sends the
  /// request has its handle closed within 50 ms, which ends the call where WinINet lets a closed handle end it.
  const std::atomic<bool>* cancelled = nullptr;
  /// The most redirects that `Send` follows; one more makes the answer `Refused`.
  int max_redirects = kMaxHttpRedirects;
};

struct OpenedHttpRequest {
  HttpResult result = HttpResult::Failed;
  std::unique_ptr<HttpRequest> request;  ///< Set exactly when the result is `Ok`.
};

/// The way to one host and port. Its requests may share a socket.
class HttpConnection {
 public:
  virtual ~HttpConnection() = default;

  /// Prepares a request. After `TimedOut` the connection is of no further use.
  virtual OpenedHttpRequest OpenRequest(const HttpRequestOptions& options) = 0;
};

class HttpSession {
 public:
  /// A session that uses the system's proxy settings, or null on failure.
  static std::unique_ptr<HttpSession> Open(const std::string& agent);

  virtual ~HttpSession() = default;

  /// Null on failure; nothing goes on the wire yet. `timeout` is how long the server may stay silent, not a limit on
  /// the whole transfer, and 0 keeps the system's own time-outs.
  virtual std::unique_ptr<HttpConnection> Connect(const std::string& host, int port, std::chrono::seconds timeout) = 0;
};

}  // namespace vendrel::os

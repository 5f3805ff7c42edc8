#pragma once

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "os/carried_exception.h"
#include "os/http_transport.h"

namespace vendrel::os {

template <auto Free>
struct CurlDeleter {
  void operator()(auto* object) const { Free(object); }
};

template <typename Object, auto Free>
using CurlPtr = std::unique_ptr<Object, CurlDeleter<Free>>;

/// How a transfer that libcurl ended with `code`, in the words `words` of its error buffer, went, where nothing tells
/// more; `head_complete` is whether the final head of the answer had come whole. `Failed` but for an answer that
/// breaks HTTP or passes libcurl's bounds on a head, of any of its versions, or an address that libcurl cannot take
/// (`Refused`), and a time-out.
HttpResult ResultOfCode(CURLcode code, std::string_view words, bool head_complete);

/// The address of `url` as libcurl takes it, which reads it as `SplitHttpUrl` gave it.
std::string CurlUrl(const HttpUrl& url);

/// What the requests of one connection have in common.
struct CurlEndpoint {
  std::string agent;
  std::string host;
  int port = 0;
  std::chrono::seconds timeout{};
};

/// A request over libcurl. libcurl pushes a body into callbacks while our callers pull it, so the transfer runs on the
/// connection's multi handle and is driven, on the calling thread, only as far as the caller has asked.
class CurlRequest final : public HttpRequest {
 public:
  CurlRequest(CURLM* multi, std::chrono::seconds timeout) : multi_(multi), timeout_(timeout) {}
  CurlRequest(const CurlRequest&) = delete;
  CurlRequest& operator=(const CurlRequest&) = delete;
  ~CurlRequest() override;

  /// The first call; false when libcurl refuses a setting.
  bool Prepare(const CurlEndpoint& endpoint, const HttpRequestOptions& options);

  HttpResult Send(const std::string& headers, const std::string& body) override;
  int Redirects() const override { return redirects_; }
  std::optional<int> StatusCode() const override;
  std::optional<std::string> Header(const std::string& name) const override;
  std::string Url() const override;
  HttpBodyRead Read(std::span<char> buffer) override;

 private:
  using Clock = std::chrono::steady_clock;

  static std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* self) noexcept;
  static std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* self) noexcept;
  static int OnProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) noexcept;

  template <typename Value>
  bool Set(CURLoption option, Value value) {
    return curl_easy_setopt(easy_.get(), option, value) == CURLE_OK;
  }

  bool SetTrustedCertificates();
  bool SetHeaders(std::string_view lines);
  bool SetLengthRule();
  bool IsFinalHead() const;
  /// The redirect that the head that has come asks for, by the rule that both transports share; nothing when it is no
  /// redirect or one that is the answer.
  std::optional<HttpRedirect> NextStep() const;
  /// Makes the request, with the header lines `headers`, anew at the redirect's target `next`; false when libcurl
  /// refuses a setting.
  bool MoveTo(const HttpRedirect& next, const std::string& headers);
  /// Reads what is left of a redirect's body and drops it, so that libcurl may keep its socket for the next step: up to
  /// `kMaxDroppedBodyBytes`, and within the head's time limit.
  void DropBody();
  /// Whether libcurl would end the body elsewhere than HTTP does.
  bool MisreadsLength() const;
  /// Whether the transfer failed before any of the request went out.
  bool WroteNothing() const;
  /// How the request has gone, once `Send` has followed its redirects.
  HttpResult Outcome() const;
  /// How the transfer failed, once it has.
  HttpResult Failure() const;
  void Start();
  /// Drops the answer that has come so far and makes the request once more, with the settings as they are now.
  void Restart();

  /// Drives the transfer until `ready` is true or the transfer has ended, be it by the time-out.
  void RunUntil(const auto& ready);
  void Step();
  /// Lets through the piece of the body that libcurl held back, if it did.
  void Resume();

  CURLM* multi_;
  std::chrono::seconds timeout_;
  const std::atomic<bool>* cancelled_ = nullptr;
  bool post_ = false;            ///< Whether the request, at this step of its redirects, sends the form.
  bool length_ignored_ = false;  ///< Whether libcurl leaves the end of the body to our callers.
  /// Whether a step may leave its socket to the next one: a GET's, whose bodies libcurl ends where HTTP does.
  bool shares_socket_ = false;
  int max_redirects_ = kMaxHttpRedirects;
  int redirects_ = 0;  ///< How many redirects have been followed; from the first on, the server has the request.
  CurlPtr<curl_slist, curl_slist_free_all> headers_;
  CurlPtr<CURL, curl_easy_cleanup> easy_{curl_easy_init()};

  Clock::time_point last_activity_;
  Clock::time_point head_deadline_;  ///< When the head must have come whole.
  HttpHead head_;                    ///< The head of the last answer, as it has come so far.
  bool head_refused_ = false;        ///< Whether `head_` has passed its bounds.
  curl_off_t bytes_moved_ = 0;
  bool has_head_ = false;
  std::optional<CURLcode> outcome_;            ///< Set once the transfer has ended.
  std::array<char, CURL_ERROR_SIZE> error_{};  ///< libcurl's words for the failure.
  bool paused_ = false;       ///< libcurl holds back a piece of the body until the caller has read the last.
  std::string received_;      ///< The bytes of the body that libcurl delivered last...
  std::size_t consumed_ = 0;  ///< ...and how many of them the caller has read.
  /// What a callback threw, which ended the transfer; thrown after each call into libcurl that runs the callbacks.
  CarriedException thrown_;
};

}  // namespace vendrel::os

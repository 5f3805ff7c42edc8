#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "os/http_transport.h"

namespace vendrel::os {

template <auto Free>
struct CurlDeleter {
  void operator()(auto* object) const { Free(object); }
};

template <typename Object, auto Free>
using CurlPtr = std::unique_ptr<Object, CurlDeleter<Free>>;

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
  std::optional<int> StatusCode() const override;
  std::optional<std::string> Header(const std::string& name) const override;
  std::string Url() const override;
  std::optional<std::size_t> Read(std::span<char> buffer) override;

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
  /// Whether the head that has come sends the request elsewhere.
  bool IsRedirect() const;
  /// Makes a form's request, with the header lines `headers`, anew at each redirect's target, on a fresh socket, by the
  /// rule that both transports share; false when there are too many or libcurl refuses a setting.
  bool FollowRedirects(const std::string& headers);
  /// Whether libcurl would end the body elsewhere than HTTP does.
  bool MisreadsLength() const;
  /// Whether the transfer failed before any of the request went out.
  bool WroteNothing() const;
  void Start();
  /// Drops the answer that has come so far and makes the request once more, with the settings as they are now.
  void Restart();

  /// Drives the transfer until `ready` is true or the transfer has ended, be it by the time-out.
  void RunUntil(const auto& ready);
  void Step();

  CURLM* multi_;
  std::chrono::seconds timeout_;
  const std::atomic<bool>* cancelled_ = nullptr;
  bool post_ = false;           ///< Whether the request, at this step of its redirects, sends the form.
  bool own_redirects_ = false;  ///< Whether `FollowRedirects` follows the redirects, not libcurl: a form's.
  CurlPtr<curl_slist, curl_slist_free_all> headers_;
  CurlPtr<CURL, curl_easy_cleanup> easy_{curl_easy_init()};

  Clock::time_point last_activity_;
  Clock::time_point head_deadline_;  ///< When the head must have come whole.
  HttpHead head_;                    ///< The head of the last answer, as it has come so far.
  bool head_refused_ = false;        ///< Whether `head_` has passed its bounds.
  curl_off_t bytes_moved_ = 0;
  bool has_head_ = false;
  std::optional<CURLcode> outcome_;  ///< Set once the transfer has ended.
  bool paused_ = false;              ///< libcurl holds back a piece of the body until the caller has read the last.
  std::string received_;             ///< The bytes of the body that libcurl delivered last...
  std::size_t consumed_ = 0;         ///< ...and how many of them the caller has read.
};

}  // namespace vendrel::os

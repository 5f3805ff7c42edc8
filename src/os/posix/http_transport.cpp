#include "os/http_transport.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "os/posix/curl_request.h"

namespace vendrel::os {
namespace {

/// libcurl counts its users, but not every build of it does so safely across threads.
std::mutex global_setup_mutex;

/// The multi handle holds the sockets that stay open between requests.
class CurlConnection final : public HttpConnection {
 public:
  explicit CurlConnection(CurlEndpoint endpoint) : endpoint_(std::move(endpoint)) {}

  bool IsValid() const { return multi_ != nullptr; }

  OpenedHttpRequest OpenRequest(const HttpRequestOptions& options) override {
    auto request = std::make_unique<CurlRequest>(multi_.get(), endpoint_.timeout);
    if (!request->Prepare(endpoint_, options)) return {};
    return {HttpResult::Ok, std::move(request)};
  }

 private:
  CurlEndpoint endpoint_;
  CurlPtr<CURLM, curl_multi_cleanup> multi_{curl_multi_init()};
};

/// Keeps libcurl set up, so that nothing is left to undo when the module is unloaded.
class CurlSession final : public HttpSession {
 public:
  explicit CurlSession(std::string agent) : agent_(std::move(agent)) {
    const std::lock_guard lock(global_setup_mutex);
    valid_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }

  CurlSession(const CurlSession&) = delete;
  CurlSession& operator=(const CurlSession&) = delete;

  ~CurlSession() override {
    const std::lock_guard lock(global_setup_mutex);
    if (valid_) curl_global_cleanup();
  }

  bool IsValid() const { return valid_; }

  std::unique_ptr<HttpConnection> Connect(const std::string& host, int port, std::chrono::seconds timeout) override {
    auto connection = std::make_unique<CurlConnection>(CurlEndpoint{agent_, host, port, timeout});
    if (!connection->IsValid()) return nullptr;
    return connection;
  }

 private:
  std::string agent_;
  bool valid_ = false;
};

}  // namespace

bool IsNetworkAvailable() {
  // There is no dial-up or offline mode to ask about here; a missing network shows when a request is sent.
  return true;
}

std::unique_ptr<HttpSession> HttpSession::Open(const std::string& agent) {
  auto session = std::make_unique<CurlSession>(agent);
  if (!session->IsValid()) return nullptr;
  return session;
}

}  // namespace vendrel::os

#include "os/posix/curl_request.h"

#include <algorithm>
#include <cstdlib>

namespace vendrel::os {
namespace {

constexpr char kProtocols[] = "http,https";
constexpr int kPollMilliseconds = 100;

constexpr int kFirstFinalStatus = 200;

}  // namespace

std::string CurlUrl(const HttpUrl& url) {
  return (url.secure ? "https://" : "http://") + url.host + ':' + std::to_string(url.port) + url.path;
}

CurlRequest::~CurlRequest() {
  // This also waits for a name lookup that libcurl still has running on a thread of its own.
  if (easy_) curl_multi_remove_handle(multi_, easy_.get());
}

bool CurlRequest::Prepare(const CurlEndpoint& endpoint, const HttpRequestOptions& options) {
  cancelled_ = options.cancelled;
  post_ = options.post;
  max_redirects_ = options.max_redirects;
  shares_socket_ = !options.post;
  // Redirects are followed by `Send`, which reads them as the other transport does.
  const HttpUrl url{options.secure, endpoint.host, endpoint.port, options.path};
  return easy_ && Set(CURLOPT_URL, CurlUrl(url).c_str()) && Set(CURLOPT_USERAGENT, endpoint.agent.c_str()) &&
         Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1}) && Set(CURLOPT_PROTOCOLS_STR, kProtocols) &&
         Set(CURLOPT_FOLLOWLOCATION, 0L) && Set(CURLOPT_NOSIGNAL, 1L) && Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) &&
         SetTrustedCertificates() && Set(CURLOPT_ERRORBUFFER, error_.data()) &&
         Set(CURLOPT_HEADERFUNCTION, &OnHeaderLine) && Set(CURLOPT_HEADERDATA, this) &&
         Set(CURLOPT_WRITEFUNCTION, &OnBodyData) && Set(CURLOPT_WRITEDATA, this) &&
         Set(CURLOPT_XFERINFOFUNCTION, &OnProgress) && Set(CURLOPT_XFERINFODATA, this) && Set(CURLOPT_NOPROGRESS, 0L) &&
         SetLengthRule();
}

bool CurlRequest::SetLengthRule() {
  // libcurl reads some lengths that HTTP rejects, and gives up on others, and then the answer can only be had by
  // asking again. A form must reach the server at most once, so libcurl reads the answer to a POST as one without a
  // length, and the caller stops where HTTP says. libcurl then keeps no socket after a POST. Nor may a POST go over a
  // kept socket: when that turns out to be closed, libcurl sends the request once more by itself. So each step of a
  // form's redirects has a fresh socket too, as the body of the step before has no end.
  length_ignored_ = post_;
  return !post_ || (Set(CURLOPT_IGNORE_CONTENT_LENGTH, 1L) && Set(CURLOPT_FRESH_CONNECT, 1L));
}

bool CurlRequest::SetTrustedCertificates() {
  // SSL_CERT_FILE is how a system names its own bundle of authorities, and libcurl leaves reading it to the program.
  const char* bundle = secure_getenv("SSL_CERT_FILE");
  return Set(CURLOPT_SSL_VERIFYPEER, 1L) && Set(CURLOPT_SSL_VERIFYHOST, 2L) &&
         (!bundle || !*bundle || Set(CURLOPT_CAINFO, bundle));
}

bool CurlRequest::SetHeaders(std::string_view lines) {
  // A name without a value keeps libcurl from adding that header itself.
  headers_.reset(curl_slist_append(nullptr, "Expect:"));
  if (!headers_) return false;
  while (!lines.empty()) {
    // libcurl ends each line itself; a second line end would end the whole block.
    const std::string line(lines.substr(0, lines.find('\n')));
    if (!curl_slist_append(headers_.get(), line.c_str())) return false;
    lines.remove_prefix(std::min(line.size() + 1, lines.size()));
  }
  return Set(CURLOPT_HTTPHEADER, headers_.get());
}

HttpResult CurlRequest::Send(const std::string& headers, const std::string& body) {
  if (!SetHeaders(headers)) return HttpResult::Unsent;
  if (post_ && !(Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) &&
                 Set(CURLOPT_COPYPOSTFIELDS, body.c_str()))) {
    return HttpResult::Unsent;
  }
  Start();
  for (;;) {
    if (!post_ && !length_ignored_ && MisreadsLength() && Set(CURLOPT_IGNORE_CONTENT_LENGTH, 1L)) {
      // The body would end elsewhere than HTTP says, so the GET is made again with the length left to our callers.
      length_ignored_ = true;
      shares_socket_ = false;
      Restart();
    }
    const auto next = NextStep();
    if (!next) return Outcome();
    if (redirects_ >= max_redirects_) return HttpResult::Refused;
    if (!MoveTo(*next, headers)) return HttpResult::Failed;
    ++redirects_;
  }
}

bool CurlRequest::MisreadsLength() const {
  // A length that libcurl refuses ends the transfer before the head is complete; its words say which header it was.
  if (!has_head_) {
    return outcome_ == CURLE_WEIRD_SERVER_REPLY && StatusCode() &&
           std::string_view(error_.data()).find("Content-Length") != std::string_view::npos;
  }
  curl_off_t length = -1;
  curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return length >= 0 && BodyLength() != length;
}

bool CurlRequest::WroteNothing() const {
  // libcurl notes the time just before it starts on the request, and counts the request's bytes as they go out.
  curl_off_t started = 0;
  long written = 0;
  return curl_easy_getinfo(easy_.get(), CURLINFO_PRETRANSFER_TIME_T, &started) == CURLE_OK && started == 0 &&
         curl_easy_getinfo(easy_.get(), CURLINFO_REQUEST_SIZE, &written) == CURLE_OK && written == 0;
}

HttpResult CurlRequest::Outcome() const {
  if (has_head_ || outcome_ == CURLE_OK) return HttpResult::Ok;
  const HttpResult result = Failure();
  // A form has reached the server that redirected it, whatever became of the next step.
  return result == HttpResult::Failed && redirects_ == 0 && WroteNothing() ? HttpResult::Unsent : result;
}

HttpResult CurlRequest::Failure() const {
  return head_refused_ ? HttpResult::Refused : ResultOfCode(outcome_.value_or(CURLE_OK), error_.data(), has_head_);
}

std::optional<int> CurlRequest::StatusCode() const {
  long status = 0;
  if (curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status == 0) return std::nullopt;
  return static_cast<int>(status);
}

std::optional<std::string> CurlRequest::Header(const std::string& name) const {
  return head_.Find(name);
}

std::string CurlRequest::Url() const {
  const char* url = nullptr;
  curl_easy_getinfo(easy_.get(), CURLINFO_EFFECTIVE_URL, &url);
  return url ? url : "";
}

void CurlRequest::RunUntil(const auto& ready) {
  last_activity_ = Clock::now();
  while (!outcome_) {
    Step();
    if (outcome_ || ready()) return;
    const auto now = Clock::now();
    // A cancel is seen within one poll.
    if (cancelled_ && *cancelled_) {
      outcome_ = CURLE_ABORTED_BY_CALLBACK;
    } else if ((timeout_.count() > 0 && now - last_activity_ >= timeout_) || (!has_head_ && now >= head_deadline_)) {
      outcome_ = CURLE_OPERATION_TIMEDOUT;
    } else if (curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) {
      outcome_ = CURLE_RECV_ERROR;
    }
  }
}

HttpBodyRead CurlRequest::Read(std::span<char> buffer) {
  if (consumed_ == received_.size()) {
    received_.clear();
    consumed_ = 0;
    Resume();
    RunUntil([this] { return !received_.empty(); });
    if (received_.empty() && outcome_ != CURLE_OK) return {Failure()};
  }
  const std::size_t count = received_.copy(buffer.data(), buffer.size(), consumed_);
  consumed_ += count;
  return {HttpResult::Ok, count};
}

void CurlRequest::DropBody() {
  std::size_t dropped = 0;
  // Called at each poll: what has come is dropped, and the piece that libcurl held back is let through.
  RunUntil([&] {
    dropped += received_.size();
    received_.clear();
    Resume();
    return dropped > kMaxDroppedBodyBytes || Clock::now() >= head_deadline_;
  });
}

void CurlRequest::Start() {
  outcome_.reset();
  error_.front() = '\0';
  head_ = {};
  head_refused_ = false;
  head_deadline_ = Clock::now() + HttpHeadTimeLimit(timeout_);
  if (curl_multi_add_handle(multi_, easy_.get()) != CURLM_OK) outcome_ = CURLE_FAILED_INIT;
  RunUntil([this] { return has_head_; });
}

void CurlRequest::Restart() {
  curl_multi_remove_handle(multi_, easy_.get());
  has_head_ = false;
  paused_ = false;
  received_.clear();
  consumed_ = 0;
  Start();
}

void CurlRequest::Step() {
  int count = 0;
  if (curl_multi_perform(multi_, &count) != CURLM_OK) outcome_ = CURLE_RECV_ERROR;
  while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy_.get()) outcome_ = message->data.result;
  }
  thrown_.ThrowAny();
}

void CurlRequest::Resume() {
  if (!paused_) return;
  // libcurl hands over the piece that it held back at once, within this call.
  paused_ = false;
  if (curl_easy_pause(easy_.get(), CURLPAUSE_CONT) != CURLE_OK) outcome_ = CURLE_RECV_ERROR;
  thrown_.ThrowAny();
}

bool CurlRequest::IsFinalHead() const {
  return StatusCode().value_or(0) >= kFirstFinalStatus;
}

std::size_t CurlRequest::OnHeaderLine(char* data, std::size_t size, std::size_t count, void* self) noexcept {
  auto& request = *static_cast<CurlRequest*>(self);
  const std::string_view line(data, size * count);
  request.last_activity_ = Clock::now();
  // A size other than the line's ends the transfer.
  return request.thrown_.Run(std::size_t{0}, [&] {
    // A head past its bounds ends the transfer.
    if (!request.head_.Add(line)) {
      request.head_refused_ = true;
      return std::size_t{0};
    }
    if ((line == "\r\n" || line == "\n") && request.IsFinalHead()) request.has_head_ = true;
    return line.size();
  });
}

std::size_t CurlRequest::OnBodyData(char* data, std::size_t size, std::size_t count, void* self) noexcept {
  auto& request = *static_cast<CurlRequest*>(self);
  // One piece at a time, however fast the body comes, so that no more of it waits here than libcurl reads at once.
  if (!request.received_.empty()) {
    request.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  return request.thrown_.Run(std::size_t{0}, [&] {
    request.received_.append(data, size * count);
    return size * count;
  });
}

int CurlRequest::OnProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) noexcept {
  auto& request = *static_cast<CurlRequest*>(self);
  if (received + sent != request.bytes_moved_) {
    request.bytes_moved_ = received + sent;
    request.last_activity_ = Clock::now();
  }
  return 0;
}

}  // namespace vendrel::os

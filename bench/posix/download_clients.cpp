/*
 * Runs nginx as a child process and downloads through one libcurl easy handle, which can keep its
 * connection open between calls.
 */
#include "bench/download_clients.h"

#include <curl/curl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace vendrel::bench {
namespace {

std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
  // Returning any other count than was offered makes libcurl abort the transfer.
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

}  // namespace

NginxProcess::NginxProcess(const std::string& folder) {
  const std::string prefix = folder + '/';
  process_ = fork();
  if (process_ != 0) return;
  // Ends nginx even when this program dies without running the destructor.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  for (const char* program : {"nginx", "/usr/sbin/nginx"}) {
    // Returns only on failure, so the next path is then tried.
    execlp(program, program, "-p", prefix.c_str(), "-c", "nginx.conf", "-e", "error.log", nullptr);
  }
  _exit(EXIT_FAILURE);
}

NginxProcess::~NginxProcess() {
  // After a failed fork this is -1, which kill would take as every process it may signal.
  if (process_ <= 0) return;
  kill(static_cast<pid_t>(process_), SIGKILL);
  waitpid(static_cast<pid_t>(process_), nullptr, 0);
}

PlainDownload::PlainDownload() : handle_(curl_easy_init()) {}

PlainDownload::~PlainDownload() {
  curl_easy_cleanup(handle_);
}

std::string PlainDownload::operator()(const std::string& url) {
  std::string body;
  curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(handle_) != CURLE_OK) body.clear();
  return body;
}

}  // namespace vendrel::bench

#include "bench/download_clients.h"

#include <windows.h>
#include <wininet.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vendrel::bench {
namespace {

/// The environment variable that names the file to ask for nginx in.
constexpr const char* kNginxRequest = "VENDREL_BENCH_NGINX";
/// What one read asks for: the most that libcurl hands over at once.
constexpr std::size_t kReadSize = 16 * 1024;

}  // namespace

// A Windows program under Wine can start a Linux one but can neither wait for it nor stop it. So the script that runs
// this program starts nginx on the folder that it finds in the file named by the environment, and stops it at the
// end. The file appears whole, by a rename.
NginxProcess::NginxProcess(const std::string& folder) {
  const char* request = std::getenv(kNginxRequest);
  if (!request) return;
  const std::filesystem::path path = std::filesystem::u8path(request);
  std::filesystem::path part = path;
  part += ".part";
  if (!(std::ofstream(part, std::ios::binary) << folder)) return;
  std::error_code ignored;
  std::filesystem::rename(part, path, ignored);
}

NginxProcess::~NginxProcess() = default;

PlainDownload::PlainDownload()
    : handle_(InternetOpenA("vendrel-bench", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)) {}

PlainDownload::~PlainDownload() {
  if (handle_) InternetCloseHandle(handle_);
}

std::string PlainDownload::operator()(const std::string& url) {
  HINTERNET request =
      InternetOpenUrlA(handle_, url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  if (!request) return {};
  std::string body;
  std::array<char, kReadSize> buffer;
  bool whole = false;
  for (DWORD count = 0; !whole && InternetReadFile(request, buffer.data(), buffer.size(), &count);) {
    body.append(buffer.data(), count);
    whole = count == 0;
  }
  InternetCloseHandle(request);
  if (!whole) body.clear();
  return body;
}

}  // namespace vendrel::bench

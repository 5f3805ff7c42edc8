#pragma once

#include <string>

// What the download benchmark needs of the system: nginx, and the system's usual HTTP client to compare with.

namespace vendrel::bench {

/// nginx in the foreground, serving the folder `folder` on the configuration nginx.conf in it, for as long as the
/// object lives. Whether it listens shows in the file nginx.pid that it then writes there.
class NginxProcess {
 public:
  explicit NginxProcess(const std::string& folder);
  ~NginxProcess();
  NginxProcess(const NginxProcess&) = delete;
  NginxProcess& operator=(const NginxProcess&) = delete;

 private:
  long process_ = -1;
};

/// The usual way with the system's own HTTP client: one handle for all downloads, and a body that grows as it comes
/// and is then handed over whole.
class PlainDownload {
 public:
#ifdef _WIN32
  static constexpr const char* kClient = "WinINet";
#else
  static constexpr const char* kClient = "libcurl";
#endif

  PlainDownload();
  ~PlainDownload();
  PlainDownload(const PlainDownload&) = delete;
  PlainDownload& operator=(const PlainDownload&) = delete;

  /// The body at `url`; empty when the download failed.
  std::string operator()(const std::string& url);

 private:
  void* handle_ = nullptr;
};

}  // namespace vendrel::bench

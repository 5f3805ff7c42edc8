// A large download into memory from a real web server, by the module's HTTP client and by plain libcurl. Needs the
// program nginx.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/allocations.h"
#include "bench/figures.h"
#include "core/socklib/file_transfer.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace vendrel::bench {
namespace {

// Two bodies, neither a power of two, so that no growing buffer ends exactly at a body's end: one that the module
// reserves at once, and one above the size up to which it believes an announced length without proof.
constexpr std::int64_t kLargeBody = (std::int64_t{64} << 20) + 1024;
constexpr std::int64_t kSmallBody = (std::int64_t{10} << 20) + 1024;

/// nginx in the foreground on a free port, serving a file of each body's size, for as long as the program runs.
class Server {
 public:
  Server() {
    for (const std::int64_t size : {kLargeBody, kSmallBody}) {
      std::ofstream(folder_.Path(FileName(size)), std::ios::binary) << std::string(static_cast<std::size_t>(size), 'x');
    }
    std::ofstream(folder_.Path("nginx.conf"))
        << "daemon off; master_process off; pid nginx.pid; events {}\n"
           "http { access_log off; client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp;\n"
           "  uwsgi_temp_path temp; scgi_temp_path temp; server { listen 127.0.0.1:"
        << port_ << "; root .; } }\n";
    const std::string prefix = folder_.Path("");
    process_ = fork();
    if (process_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (const char* program : {"nginx", "/usr/sbin/nginx"}) {
        execlp(program, program, "-p", prefix.c_str(), "-c", "nginx.conf", "-e", "error.log", nullptr);
      }
      _exit(EXIT_FAILURE);
    }
    // nginx writes this file once it listens.
    using namespace std::chrono_literals;
    for (auto waited = 0ms; waited < 20s && !ready_; waited += 10ms) {
      std::this_thread::sleep_for(10ms);
      ready_ = std::filesystem::exists(folder_.Path("nginx.pid"));
    }
  }
  ~Server() {
    if (process_ <= 0) return;
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
  }

  bool ready() const { return ready_; }
  std::string url(std::int64_t size) const {
    return "http://127.0.0.1:" + std::to_string(port_) + '/' + FileName(size);
  }

 private:
  static std::string FileName(std::int64_t size) { return "body" + std::to_string(size); }

  TempFolder folder_;
  int port_ = LoopbackServer::UnusedPort();
  pid_t process_ = -1;
  bool ready_ = false;
};

const Server& TheServer() {
  static const Server server;
  return server;
}

std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

/// The usual way with libcurl: one easy handle, and a body that grows as it comes and is then handed over whole.
std::string DownloadWithCurl(CURL* curl, const std::string& url) {
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(curl) != CURLE_OK) body.clear();
  return body;
}

template <typename Download>
void Measure(benchmark::State& state, Download download) {
  const Server& server = TheServer();
  if (!server.ready()) return state.SkipWithError("nginx did not start");
  const std::int64_t size = state.range(0);
  double peak = 0;
  for ([[maybe_unused]] auto iteration : state) {
    TakePeakAllocated();
    const std::uint64_t before = TakePeakAllocated();
    if (std::ssize(download(server.url(size))) != size) return state.SkipWithError("the body did not arrive whole");
    peak = std::max(peak, static_cast<double>(TakePeakAllocated() - before));
  }
  state.counters["peak_per_body"] = peak / static_cast<double>(size);
  state.SetBytesProcessed(state.iterations() * size);
}

void DownloadPlainCurl(benchmark::State& state) {
  CURL* curl = curl_easy_init();
  Measure(state, [curl](const std::string& url) { return DownloadWithCurl(curl, url); });
  curl_easy_cleanup(curl);
}

void DownloadModule(benchmark::State& state) {
  socklib::file_transfer transfer;
  Measure(state, [&transfer](const std::string& url) { return transfer.download_memory(url); });
}

BENCHMARK(DownloadPlainCurl)->Arg(kLargeBody)->Arg(kSmallBody)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DownloadModule)->Arg(kLargeBody)->Arg(kSmallBody)->UseRealTime()->Unit(benchmark::kMillisecond);

std::string Name(const char* benchmark, std::int64_t size) {
  return std::string(benchmark) + '/' + std::to_string(size) + "/real_time";
}

const Figure kDownload("64 MiB + 1 KiB from nginx into memory, share of plain libcurl's speed",
                       TimeRatio(Name("DownloadPlainCurl", kLargeBody), Name("DownloadModule", kLargeBody)),
                       AtLeast(0.8));
const Figure kDownloadMemory("  peak memory, times the body",
                             CounterOf(Name("DownloadModule", kLargeBody), "peak_per_body"), AtMost(1.5));
const Figure kDownloadCurlMemory("  plain libcurl's",
                                 CounterOf(Name("DownloadPlainCurl", kLargeBody), "peak_per_body"));
const Figure kSmallDownloadMemory("  peak memory for 10 MiB + 1 KiB, times the body",
                                  CounterOf(Name("DownloadModule", kSmallBody), "peak_per_body"), AtMost(1.5));

}  // namespace
}  // namespace vendrel::bench

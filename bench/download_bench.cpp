// A large download into memory from a real web server, by the module's HTTP client and by the system's own one used
// plainly: libcurl on Linux, WinINet on Windows. Needs the program nginx.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench/allocations.h"
#include "bench/download_clients.h"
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
    std::ofstream(folder_.Path("nginx.conf.part"))
        << "daemon off; master_process off; pid nginx.pid; events {}\n"
           "http { access_log off; client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp;\n"
           "  uwsgi_temp_path temp; scgi_temp_path temp; server { listen 127.0.0.1:"
        << port_ << "; root .; } }\n";
    // The configuration appears whole, for whoever waits for it to start nginx.
    std::filesystem::rename(folder_.Path("nginx.conf.part"), folder_.Path("nginx.conf"));
    nginx_ = std::make_unique<NginxProcess>(folder_.Path());
    // nginx writes this file once it listens.
    using namespace std::chrono_literals;
    for (auto waited = 0ms; waited < 20s && !ready_; waited += 10ms) {
      std::this_thread::sleep_for(10ms);
      ready_ = std::filesystem::exists(folder_.Path("nginx.pid"));
    }
  }

  bool ready() const { return ready_; }
  std::string url(std::int64_t size) const {
    return "http://127.0.0.1:" + std::to_string(port_) + '/' + FileName(size);
  }

 private:
  static std::string FileName(std::int64_t size) { return "body" + std::to_string(size); }

  TempFolder folder_;
  int port_ = LoopbackServer::UnusedPort();
  std::unique_ptr<NginxProcess> nginx_;
  bool ready_ = false;
};

const Server& TheServer() {
  static const Server server;
  return server;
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

void DownloadPlain(benchmark::State& state) {
  PlainDownload download;
  Measure(state, [&download](const std::string& url) { return download(url); });
}

void DownloadModule(benchmark::State& state) {
  socklib::file_transfer transfer;
  Measure(state, [&transfer](const std::string& url) { return transfer.download_memory(url); });
}

BENCHMARK(DownloadPlain)->Arg(kLargeBody)->Arg(kSmallBody)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DownloadModule)->Arg(kLargeBody)->Arg(kSmallBody)->UseRealTime()->Unit(benchmark::kMillisecond);

std::string Name(const char* benchmark, std::int64_t size) {
  return std::string(benchmark) + '/' + std::to_string(size) + "/real_time";
}

const std::string kPlainClient = PlainDownload::kClient;

const Figure kDownload("64 MiB + 1 KiB from nginx into memory, share of plain " + kPlainClient + "'s speed",
                       TimeRatio(Name("DownloadPlain", kLargeBody), Name("DownloadModule", kLargeBody)), AtLeast(0.8));
const Figure kDownloadMemory("  peak memory, times the body",
                             CounterOf(Name("DownloadModule", kLargeBody), "peak_per_body"), AtMost(1.5));
const Figure kDownloadPlainMemory("  plain " + kPlainClient + "'s",
                                  CounterOf(Name("DownloadPlain", kLargeBody), "peak_per_body"));
const Figure kSmallDownloadMemory("  peak memory for 10 MiB + 1 KiB, times the body",
                                  CounterOf(Name("DownloadModule", kSmallBody), "peak_per_body"), AtMost(1.5));

}  // namespace
}  // namespace vendrel::bench

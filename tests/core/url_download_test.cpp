/*
 * Tests background downloads against a loopback server that answers from a fixed reply or a
 * function. A CUrlDownloadThread is polled through Await until it leaves Running, while a
 * CUrlDownloadHandler reports through OnUrlDownloaded; Requester and OneDownload are both the
 * handler and its listener. Reports hold the status as a number, 1 for a finished download and 2
 * for a failed one. The tests cover size bounds, time-outs, shortage of threads or memory, and
 * destruction in the middle of a transfer.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <pthread.h>
#endif

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/download_bounds.h"
#include "core/socklib/transfer_copy.h"
#include "core/thread.h"
#include "core/url_download_handler.h"
#include "core/url_download_thread.h"
#include "sandbox/common/allocation_faults.h"
#include "tests/core/socklib/transfer_helpers.h"
#include "tests/support/loopback_server.h"

namespace vendrel {
namespace {

// A thread that cannot start, for want of memory as for want of threads, is a failure that its owner hears of.
TEST(ThreadTest, AThreadWithoutMemoryDoesNotStart) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  struct Idle : CQMThread {
    void Run() noexcept override {}
    bool Start() {
      // Built before the fault is armed, so that the allocation that fails is one made while
      // starting the thread and not the one for this closure.
      std::function<void()> body = [this] { Idle::Run(); };
      sandbox::FailAllocationOfThisThread(1);
      const bool started = StartThread(std::move(body));
      // Disarmed before JoinThread and the checks, which may allocate themselves.
      sandbox::FailAllocationOfThisThread(0);
      JoinThread();
      return started;
    }
  } idle;
  bool started = true;
  EXPECT_NO_THROW(started = idle.Start());
  EXPECT_FALSE(started);
}

using namespace std::chrono_literals;
using Server = LoopbackServer;
using Reports = std::multiset<std::string>;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kSmallBound = 1 << 20;

// Has no limit of its own, so a download that stayed Running would hang the test here.
DownloadStatus Await(const CUrlDownloadThread& download) {
  while (download.GetStatus() == DownloadStatus::Running) std::this_thread::sleep_for(1ms);
  return download.GetStatus();
}

// The body repeats the target, so each report shows which request it answers.
Server::Reply EchoTarget(const Server::Request& request) {
  return request.target == "/missing" ? Server::Answer("404 Not Found", "sorry") : Server::Ok(request.target);
}

/// Its own listener, as the module's requesters are. Notes each report as "url status data".
class Requester : public CUrlDownloadHandler {
 public:
  explicit Requester(Reports& reports) : reports_(reports) {}
  // Has to happen here and not in the base: a report that came later would find the override, the
  // mutex and the condition variable already gone.
  ~Requester() override { EndDownloads(); }

  /// Returns once `count` downloads have reported: destroying the requester would cancel the others.
  void AwaitReports(std::size_t count) {
    std::unique_lock lock(mutex_);
    // Gives up silently after 30 s; the caller's comparison of the reports then shows what is
    // missing.
    reported_.wait_for(lock, 30s, [&] { return reports_.size() >= count; });
  }

  void OnUrlDownloaded(const char* url, const CQMData& data, DownloadStatus status) override {
    {
      // Held only for the note. The chained download started below may report at once, and one
      // thread cannot lock this mutex twice.
      const std::lock_guard lock(mutex_);
      reports_.insert(url + (' ' + std::to_string(static_cast<int>(status))) + ' ' + std::string(data.View()));
      reported_.notify_all();
    }
    if (data.View() == "/throw") throw std::runtime_error("from the listener");
    // Asks for "/chained", whose echoed body is no longer "/chain", so the chain ends after one
    // step.
    if (data.View() == "/chain") DownloadUrl(url + std::string("ed"), this, kSmallBound);
  }

 private:
  std::mutex mutex_;
  std::condition_variable reported_;
  Reports& reports_;
};

TEST(UrlDownloadThread, IsPolledWhileItRunsInTheBackground) {
  const std::string body("a\0b", 3);
  // Keeps the server from answering until Running has been seen, which a quick answer could
  // otherwise skip. The future can be taken only once, so this server is good for a single
  // request.
  std::promise<void> release;
  const Server server([&](const Server::Request&) {
    release.get_future().wait();
    return Server::Ok(body);
  });
  const CUrlDownloadThread download(server.Url(), kSmallBound);
  EXPECT_EQ(download.GetStatus(), DownloadStatus::Running);
  release.set_value();
  EXPECT_EQ(Await(download), DownloadStatus::Done);
  EXPECT_EQ(download.GetDataString(), body);
}

TEST(UrlDownloadThread, HasNoDataAfterAFailureOrAnEmptyBody) {
  // An empty body and a failure leave the same empty data, so only the status tells them apart.
  // The second reply announces 100 bytes and sends 7; the third sends nothing and is ended by the
  // time-out of 1 s given below.
  const std::pair<Server::Reply, DownloadStatus> cases[] = {
      {Server::Ok(""), DownloadStatus::Done},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut off"}, DownloadStatus::Failed},
      {{.keep_open = true}, DownloadStatus::Failed},
  };
  for (const auto& [reply, status] : cases) {
    const Server server(reply);
    const auto start = std::chrono::steady_clock::now();
    const CUrlDownloadThread download(server.Url(), kSmallBound, nullptr, nullptr, 1);
    EXPECT_EQ(Await(download), status) << reply.bytes;
    EXPECT_EQ(download.GetDataString(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  }
}

TEST(UrlDownloadThread, FailsABodyPastItsBoundOnceItIsKnown) {
  constexpr std::int64_t kBound = 5000;
  const std::string at_bound(kBound, 'x');
  const std::string unannounced = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
  // The bound is inclusive: 5000 bytes pass and 5001 fail, whether or not the length is announced.
  // The last row would send 65536 * 4096 bytes, which is 256 MiB.
  const struct {
    const char* name;
    Server::Reply reply;
    DownloadStatus status;
  } cases[] = {
      {"announced, at the bound", Server::Ok(at_bound), DownloadStatus::Done},
      {"announced, past it", Server::Ok(at_bound + 'x'), DownloadStatus::Failed},
      {"unannounced, at the bound", {unannounced + at_bound}, DownloadStatus::Done},
      {"unannounced, past it", {unannounced + at_bound + 'x'}, DownloadStatus::Failed},
      // Without the bound it would be taken whole.
      {"far past it",
       {.bytes = unannounced, .repeated = std::string(1 << 16, 'x'), .repeat_count = 1 << 12},
       DownloadStatus::Failed},
  };
  for (const auto& [name, reply, status] : cases) {
    SCOPED_TRACE(name);
    const Server server(reply);
    const CUrlDownloadThread download(server.Url(), kBound);
    EXPECT_EQ(Await(download), status);
    EXPECT_EQ(download.GetDataString(), status == DownloadStatus::Done ? at_bound : "");
  }
}

TEST(UrlDownloadHandler, ReportsEveryDownloadOnceBeforeItIsDestroyed) {
  const Server server(EchoTarget);
  Reports reports;
  // A multiset, because the order of reports is open and the 16 equal "nonsense 2 " lines have to
  // be counted. A failure has no data, hence the blank at the end. With the 16 good targets and
  // the missing one, 33 reports are awaited.
  Reports expected = {server.Url("/missing") + " 2 "};
  {
    Requester requester(reports);
    requester.DownloadUrl(server.Url("/missing"), &requester, kSmallBound);
    for (int i = 0; i < 16; ++i) {
      const std::string target = '/' + std::to_string(i);
      requester.DownloadUrl(server.Url(target), &requester, kSmallBound);
      expected.insert(server.Url(target) + " 1 " + target);

      // This one fails at once, perhaps before DownloadUrl has returned.
      requester.DownloadUrl("nonsense", &requester, kSmallBound);
      expected.insert("nonsense 2 ");
    }
    requester.AwaitReports(expected.size());
  }
  // Compared after the requester is gone, so that a report sent twice or during destruction would
  // show.
  EXPECT_EQ(reports, expected);
}

TEST(UrlDownloadHandler, CopesWithAListenerThatIsMissingThrowsOrStartsAnother) {
  std::promise<void> unheard_asked;
  std::once_flag once;
  const Server server([&](const Server::Request& request) {
    // A promise can be set only once; a repeated request would otherwise throw inside the server.
    if (request.target == "/unheard") std::call_once(once, [&] { unheard_asked.set_value(); });
    return EchoTarget(request);
  });
  Reports reports;
  {
    Requester requester(reports);
    requester.DownloadUrl(server.Url("/unheard"), nullptr, kSmallBound);
    requester.DownloadUrl(server.Url("/throw"), &requester, kSmallBound);
    requester.DownloadUrl(server.Url("/chain"), &requester, kSmallBound);
    requester.AwaitReports(3);
    // Nothing reports the download that has no listener, and the requester cancels it as it goes.
    EXPECT_EQ(unheard_asked.get_future().wait_for(30s), std::future_status::ready);
  }
  EXPECT_EQ(server.Requests().size(), 4u);
  EXPECT_EQ(reports,
            (Reports{server.Url("/throw 1 /throw"), server.Url("/chain 1 /chain"), server.Url("/chained 1 /chained")}));
}

/// A 200 answer of no announced length whose body goes on far past `bytes`.
Server::Reply EndlessPast(std::int64_t bytes) {
  constexpr int kPieceBytes = 1 << 16;
  // For a bound of 1 MiB this is 16 pieces for the bound and 256 more for the 16 MiB on top, 17
  // MiB in all. Rounding down loses less than one piece of 64 KiB.
  return {.bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n",
          .repeated = std::string(kPieceBytes, 'x'),
          .repeat_count = bytes / kPieceBytes + (std::int64_t{16} << 20) / kPieceBytes};
}

Server::Reply Unannounced(std::int64_t bytes) {
  return {.bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(bytes, 'x')};
}

Server::Reply Announced(std::int64_t bytes) {
  // Sends one byte of the body it announces. The rows that use it allow a capacity of 0: the
  // header alone has to decide, before room is made.
  return {.bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(bytes) + "\r\n\r\nx"};
}

/// Reports through a handler, as the game master's template does.
class OneDownload : public CUrlDownloadHandler {
 public:
  ~OneDownload() override { EndDownloads(); }

  // Good for one call per object, as the promise's future can be taken and its value set just
  // once.
  DownloadStatus Fetch(const std::string& url, std::int64_t max_bytes) {
    DownloadUrl(url, this, max_bytes);
    return status_.get_future().get();
  }

  void OnUrlDownloaded(const char*, const CQMData&, DownloadStatus status) override { status_.set_value(status); }

 private:
  std::promise<DownloadStatus> status_;
};

TEST(UrlDownloadBounds, EachDownloadStopsAtItsBoundAndAsksOnce) {
  constexpr std::int64_t kMiB = std::int64_t{1} << 20;
  enum class Via { Thread, Handler };
  // A buffer that grows by doubling may hold up to twice the body, hence 80 MiB of room for a body
  // of 40.
  const struct {
    const char* name;
    Via via;
    std::int64_t bound;
    Server::Reply reply;
    DownloadStatus status;
    std::int64_t largest_block;  ///< The most that the buffer of the body may hold.
  } cases[] = {
      {"image, endless", Via::Thread, DownloadBounds::kImageBytes, EndlessPast(DownloadBounds::kImageBytes),
       DownloadStatus::Failed, DownloadBounds::kImageBytes},
      {"template, endless", Via::Handler, DownloadBounds::kPageTemplateBytes,
       EndlessPast(DownloadBounds::kPageTemplateBytes), DownloadStatus::Failed, DownloadBounds::kPageTemplateBytes},
      // Without an announced length the buffer grows with the body, not to the bound at once.
      {"image, 40 MiB unannounced", Via::Thread, DownloadBounds::kImageBytes, Unannounced(40 * kMiB),
       DownloadStatus::Done, 2 * 40 * kMiB},
      {"template, 1 MiB unannounced", Via::Handler, DownloadBounds::kPageTemplateBytes, Unannounced(kMiB),
       DownloadStatus::Done, 2 * kMiB},
      {"template, just under its bound", Via::Handler, DownloadBounds::kPageTemplateBytes,
       Unannounced(DownloadBounds::kPageTemplateBytes - 1), DownloadStatus::Done, DownloadBounds::kPageTemplateBytes},
      {"image, announced one past", Via::Thread, DownloadBounds::kImageBytes,
       Announced(DownloadBounds::kImageBytes + 1), DownloadStatus::Failed, 0},
      {"template, announced one past", Via::Handler, DownloadBounds::kPageTemplateBytes,
       Announced(DownloadBounds::kPageTemplateBytes + 1), DownloadStatus::Failed, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Server server(row.reply);
    if (row.via == Via::Thread) {
      const CUrlDownloadThread download(server.Url(), row.bound);
      EXPECT_EQ(Await(download), row.status);
    } else {
      OneDownload handler;
      EXPECT_EQ(handler.Fetch(server.Url(), row.bound), row.status);
    }
    // A second try would meet the same body.
    EXPECT_EQ(server.Requests().size(), 1U);

    // The same sink as the download's, watched.
    socklib::file_transfer transfer;
    socklib::bounded_transfer_copy body(row.bound);
    // Asks the server again, so it must come after the request count is checked. The error is
    // dropped because several rows are meant to fail; only the room taken matters here.
    static_cast<void>(socklib::ErrorOf([&] { transfer.download_memory(server.Url(), body); }));
    EXPECT_LE(static_cast<std::int64_t>(body.capacity()), row.largest_block);
  }
}

TEST(UrlDownloadThread, EndsAtOnceWhenDestroyedHoweverTheServerBehaves) {
  constexpr auto kPause = std::chrono::milliseconds(500);
  // Destruction comes about 1 s after the request, when some 2 s of this time-out are left. Ending
  // within 750 ms therefore shows a cancelled transfer and not one that timed out.
  constexpr int kTimeoutSeconds = 3;
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
  const struct {
    const char* name;
    Server::Reply reply;
    bool blocks_wininet;  ///< Whether a call into WinINet waits for the server.
  } cases[] = {
      {"body trickled", {.bytes = head, .slow_bytes = std::string(1000, 'x'), .pause = kPause}, false},
      {"silent after the head", {.bytes = head + "x", .keep_open = true}, true},
      {"silent", {.keep_open = true}, false},
  };
  for ([[maybe_unused]] const auto& [name, reply, blocks_wininet] : cases) {
#ifdef _WIN32
    // Wine's WinINet goes on with a blocked read of the body after its handle is closed, until the server's time-out.
    if (blocks_wininet) continue;
#endif
    for (const bool through_handler : {false, true}) {
      SCOPED_TRACE(std::string(name) + (through_handler ? ", handler" : ", thread"));
      const Server server(reply);
      // Optionals let the loop destroy the download at a moment it can time; resetting the unused
      // one does nothing.
      std::optional<CUrlDownloadThread> download;
      std::optional<OneDownload> handler;
      if (through_handler) {
        handler.emplace();
        // With the default time-out of 60 s.
        handler->DownloadUrl(server.Url(), &*handler, kSmallBound);
      } else {
        download.emplace(server.Url(), kSmallBound, nullptr, nullptr, kTimeoutSeconds);
      }
      while (server.Requests().empty()) std::this_thread::sleep_for(1ms);
      std::this_thread::sleep_for(2 * kPause);
      const auto start = Clock::now();
      download.reset();
      handler.reset();
      const auto took = Clock::now() - start;
      EXPECT_LT(took, 750ms);
      EXPECT_EQ(server.Requests().size(), 1U);
    }
  }
}

#ifndef _WIN32
/// While it lives no thread can start, because no stack of the size it asks for can be had.
class NoMoreThreads {
 public:
  NoMoreThreads() {
    pthread_getattr_default_np(&saved_);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    // The defaults hold for the whole process, so threads started with default attributes ask for
    // this size. On a 64-bit system it is about 2^62 bytes, more than an address space can give.
    pthread_attr_setstacksize(&huge, SIZE_MAX / 4);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }

  ~NoMoreThreads() {
    // Without this, later tests in the process could not start such threads either.
    pthread_setattr_default_np(&saved_);
    pthread_attr_destroy(&saved_);
  }

 private:
  pthread_attr_t saved_;
};

TEST(UrlDownloadHandler, CopesWithThreadsThatCannotStart) {
  const Server server(EchoTarget);
  Reports reports;
  {
    // Held by pointer so that the shortage can end halfway while the requester lives on.
    auto shortage = std::make_unique<NoMoreThreads>();
    // Needs no polling: a thread that cannot start leaves the status at Failed right after
    // construction.
    EXPECT_EQ(CUrlDownloadThread(server.Url(), kSmallBound).GetStatus(), DownloadStatus::Failed);
    Requester without_reaper(reports);
    without_reaper.DownloadUrl(server.Url("/early"), &without_reaper, kSmallBound);
    shortage.reset();
    // A failed start must not spoil the handler, so the same one is used again.
    without_reaper.DownloadUrl(server.Url("/late"), &without_reaper, kSmallBound);
    without_reaper.AwaitReports(2);
  }
  EXPECT_EQ(reports, (Reports{server.Url("/early 2 "), server.Url("/late 1 /late")}));
}
#endif

}  // namespace
}  // namespace vendrel

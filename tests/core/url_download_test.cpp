#include <gtest/gtest.h>

#ifndef _WIN32
#include <pthread.h>
#endif

#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/thread.h"
#include "core/url_download_handler.h"
#include "core/url_download_thread.h"
#include "sandbox/common/allocation_faults.h"
#include "tests/support/loopback_server.h"

namespace vendrel {
namespace {

// A thread that cannot start, for want of memory as for want of threads, is a failure that its owner hears of.
TEST(ThreadTest, AThreadWithoutMemoryDoesNotStart) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  struct Idle : CQMThread {
    void Run() noexcept override {}
    bool Start() {
      std::function<void()> body = [this] { Idle::Run(); };
      sandbox::FailAllocationOfThisThread(1);
      const bool started = StartThread(std::move(body));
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

DownloadStatus Await(const CUrlDownloadThread& download) {
  while (download.GetStatus() == DownloadStatus::Running) std::this_thread::sleep_for(1ms);
  return download.GetStatus();
}

Server::Reply EchoTarget(const Server::Request& request) {
  return request.target == "/missing" ? Server::Answer("404 Not Found", "sorry") : Server::Ok(request.target);
}

/// Its own listener, as the module's requesters are. Notes each report as "url status data".
class Requester : public CUrlDownloadHandler {
 public:
  explicit Requester(Reports& reports) : reports_(reports) {}
  ~Requester() override { WaitForDownloads(); }

  void OnUrlDownloaded(const char* url, const CQMData& data, DownloadStatus status) override {
    {
      const std::lock_guard lock(mutex_);
      reports_.insert(url + (' ' + std::to_string(static_cast<int>(status))) + ' ' + std::string(data.View()));
    }
    if (data.View() == "/throw") throw std::runtime_error("from the listener");
    if (data.View() == "/chain") DownloadUrl(url + std::string("ed"), this);
  }

 private:
  std::mutex mutex_;
  Reports& reports_;
};

TEST(UrlDownloadThread, IsPolledWhileItRunsInTheBackground) {
  const std::string body("a\0b", 3);
  std::promise<void> release;
  const Server server([&](const Server::Request&) {
    release.get_future().wait();
    return Server::Ok(body);
  });
  const CUrlDownloadThread download(server.Url());
  EXPECT_EQ(download.GetStatus(), DownloadStatus::Running);
  release.set_value();
  EXPECT_EQ(Await(download), DownloadStatus::Done);
  EXPECT_EQ(download.GetDataString(), body);
}

TEST(UrlDownloadThread, HasNoDataAfterAFailureOrAnEmptyBody) {
  const std::pair<Server::Reply, DownloadStatus> cases[] = {
      {Server::Ok(""), DownloadStatus::Done},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut off"}, DownloadStatus::Failed},
      {{.keep_open = true}, DownloadStatus::Failed},
  };
  for (const auto& [reply, status] : cases) {
    const Server server(reply);
    const auto start = std::chrono::steady_clock::now();
    const CUrlDownloadThread download(server.Url(), nullptr, nullptr, 1);
    EXPECT_EQ(Await(download), status) << reply.bytes;
    EXPECT_EQ(download.GetDataString(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  }
}

TEST(UrlDownloadThread, FailsABodyPastItsBoundOnceItIsKnown) {
  constexpr std::int64_t kBound = 5000;
  const std::string at_bound(kBound, 'x');
  const std::string unannounced = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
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
    const CUrlDownloadThread download(server.Url(), nullptr, nullptr, CUrlDownloadThread::kDefaultTimeout, kBound);
    EXPECT_EQ(Await(download), status);
    EXPECT_EQ(download.GetDataString(), status == DownloadStatus::Done ? at_bound : "");
  }
}

TEST(UrlDownloadHandler, ReportsEveryDownloadOnceBeforeItIsDestroyed) {
  const Server server(EchoTarget);
  Reports reports;
  Reports expected = {server.Url("/missing") + " 2 "};
  {
    Requester requester(reports);
    requester.DownloadUrl(server.Url("/missing"), &requester);
    for (int i = 0; i < 16; ++i) {
      const std::string target = '/' + std::to_string(i);
      requester.DownloadUrl(server.Url(target), &requester);
      expected.insert(server.Url(target) + " 1 " + target);

      // This one fails at once, perhaps before DownloadUrl has returned.
      requester.DownloadUrl("nonsense", &requester);
      expected.insert("nonsense 2 ");
    }
  }
  EXPECT_EQ(reports, expected);
}

TEST(UrlDownloadHandler, CopesWithAListenerThatIsMissingThrowsOrStartsAnother) {
  const Server server(EchoTarget);
  Reports reports;
  {
    Requester requester(reports);
    requester.DownloadUrl(server.Url("/unheard"), nullptr);
    requester.DownloadUrl(server.Url("/throw"), &requester);
    requester.DownloadUrl(server.Url("/chain"), &requester);
  }
  EXPECT_EQ(server.Requests().size(), 4u);
  EXPECT_EQ(reports,
            (Reports{server.Url("/throw 1 /throw"), server.Url("/chain 1 /chain"), server.Url("/chained 1 /chained")}));
}

#ifndef _WIN32
/// While it lives no thread can start, because no stack of the size it asks for can be had.
class NoMoreThreads {
 public:
  NoMoreThreads() {
    pthread_getattr_default_np(&saved_);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, SIZE_MAX / 4);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }

  ~NoMoreThreads() {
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
    auto shortage = std::make_unique<NoMoreThreads>();
    EXPECT_EQ(CUrlDownloadThread(server.Url()).GetStatus(), DownloadStatus::Failed);
    Requester without_reaper(reports);
    without_reaper.DownloadUrl(server.Url("/early"), &without_reaper);
    shortage.reset();
    without_reaper.DownloadUrl(server.Url("/late"), &without_reaper);
  }
  EXPECT_EQ(reports, (Reports{server.Url("/early 2 "), server.Url("/late 1 /late")}));
}
#endif

}  // namespace
}  // namespace vendrel

// How a transfer frames a body and how often it sends a request, against servers, proxies and broken middle boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/socklib/file_transfer.h"
#include "sandbox/common/allocation_faults.h"
#include "tests/core/socklib/transfer_helpers.h"
#include "tests/support/memory_faults.h"
#include "tests/support/peak_memory.h"

namespace vendrel::socklib {
namespace {

using Server = LoopbackServer;
using Clock = std::chrono::steady_clock;

constexpr char kBadStatus[] = "1: Unexpected status code from HTTP server";
constexpr char kSendFailed[] = "1: HTTP send request failed";
constexpr char kDownloadFailed[] = "1: HTTP download failed";

constexpr int kTimeoutSeconds = 2;

#ifdef _WIN32
constexpr std::size_t kGetsOfMisreadLength = 1;
/// WinINet hands over, and reads, a head cut at its NUL.
constexpr char kNulOutcome[] = "hello";
/// WinINet hands over a head that it rebuilt, with a long line cut short.
constexpr char kLongLineOutcome[] = "hello";
#else
/// libcurl gives up on a length that it cannot read, so a GET is asked again without it.
constexpr std::size_t kGetsOfMisreadLength = 2;
/// libcurl refuses a head that holds a NUL.
constexpr char kNulOutcome[] = "1: HTTP send request failed";
/// Past libcurl's bound on a line, and so past the head's.
constexpr char kLongLineOutcome[] = "1: HTTP send request failed";
#endif

/// A 200 answer whose head holds `line` `count` times over, followed by a body of "hello".
Server::Reply RepeatedLines(const std::string& line, std::int64_t count) {
  // The lines go in blocks, as a server sends them, and the body after them one byte at a time, without a pause.
  constexpr std::int64_t kBlock = 1000;
  const std::int64_t block = std::min(count, kBlock);
  std::string lines;
  for (std::int64_t at = 0; at < block; ++at) lines += line;
  return {"HTTP/1.1 200 OK\r\nConnection: close\r\n", false, lines, count / block, "\r\nhello"};
}

/// "hello" in two chunks.
constexpr char kChunkedHello[] = "2\r\nhe\r\n3\r\nllo\r\n0\r\n\r\n";

enum class Verb { Get, Post };

struct Exchange {
  const char* name;
  Verb verb;
  Server::Reply reply;
  std::string outcome;  ///< The body, or the error as "code: message".
  std::size_t requests;
  int timeouts;                       ///< How many time-outs the whole transfer waits for.
  Server::Handler handler = nullptr;  ///< Answers in place of `reply`, where the answer depends on the request.
  std::string target = "/";           ///< Where the transfer goes.
};

class HttpExchange : public testing::Test {
 protected:
  HttpExchange() { transfer_.set_timeout(kTimeoutSeconds); }

  /// The body, or the error, of one download or form.
  std::string Outcome(Verb verb, const std::string& url) {
    std::string body;
    const std::string error = ErrorOf(
        [&] { body = verb == Verb::Get ? transfer_.download_memory(url) : transfer_.post_memory(url, "form=1"); });
    return error == "no error" ? body : error;
  }

  void Check(const Exchange& exchange) {
    SCOPED_TRACE(std::string(exchange.verb == Verb::Get ? "GET, " : "POST, ") + exchange.name);
    const Server server = exchange.handler ? Server(exchange.handler) : Server(exchange.reply);
    const auto start = Clock::now();
    EXPECT_EQ(Outcome(exchange.verb, server.Url(exchange.target)), exchange.outcome);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(server.Requests().size(), exchange.requests);
    // Each time-out is waited for once, and a complete answer for none.
    EXPECT_GE(seconds, (exchange.timeouts - 0.25) * kTimeoutSeconds);
    EXPECT_LT(seconds, (exchange.timeouts + 0.75) * kTimeoutSeconds);
  }

  file_transfer transfer_;
};

TEST_F(HttpExchange, EndsABodyWhereItsLengthSaysOnAConnectionThatStaysOpen) {
  const Exchange exchanges[] = {
      {"empty, keep-alive", Verb::Post, RawOk("Content-Length: 0\r\nConnection: keep-alive\r\n", "", true), "", 1, 0},
      {"empty, no Connection", Verb::Post, RawOk("Content-Length: 0\r\n", "", true), "", 1, 0},
      {"five bytes", Verb::Post, RawOk("Content-Length: 5\r\n", "hello", true), "hello", 1, 0},
      {"empty, keep-alive", Verb::Get, RawOk("Content-Length: 0\r\nConnection: keep-alive\r\n", "", true), "", 1, 0},
      {"empty, no Connection", Verb::Get, RawOk("Content-Length: 0\r\n", "", true), "", 1, 0},
      {"five bytes", Verb::Get, RawOk("Content-Length: 5\r\n", "hello", true), "hello", 1, 0},
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
}

TEST_F(HttpExchange, KeepsTheConnectionAfterAnEmptyBody) {
  const Server server([](const Server::Request& request) {
    const std::string body = request.number == 0 ? "" : "ok";
    return RawOk("Connection: keep-alive\r\nContent-Length: " + std::to_string(body.size()) + "\r\n", body, true);
  });
  EXPECT_EQ(transfer_.download_memory(server.Url()), "");
  EXPECT_EQ(transfer_.download_memory(server.Url()), "ok");
  EXPECT_EQ(server.Requests().at(1).connection, 0);
}

TEST_F(HttpExchange, SendsAFormAgainOnlyWhenItCannotHaveArrived) {
  const Server::Reply cut_short = RawOk("Connection: close\r\nContent-Length: 10\r\n", "hello");
  const Server::Reply stalled = RawOk("Content-Length: 10\r\n", "hello", true);
  const Exchange exchanges[] = {
      {"error status", Verb::Post, Server::Answer("500 Internal Server Error"), kBadStatus, 1, 0},
      {"cut short", Verb::Post, cut_short, kDownloadFailed, 1, 0},
      {"closed unanswered", Verb::Post, Server::Reply{}, kSendFailed, 1, 0},
      {"stalled body", Verb::Post, stalled, kDownloadFailed, 1, 1},
      // The status would be the same at a second try.
      {"error status", Verb::Get, Server::Answer("500 Internal Server Error"), kBadStatus, 1, 0},
      {"cut short", Verb::Get, cut_short, kDownloadFailed, 2, 0},
      {"closed unanswered", Verb::Get, Server::Reply{}, kSendFailed, 4, 0},
      {"stalled body", Verb::Get, stalled, kDownloadFailed, 2, 2},
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
}

TEST_F(HttpExchange, FramesABodyByItsTransferCodingOrBySoundLengthOnly) {
  const auto closed = [](const std::string& headers, const std::string& body) {
    return RawOk("Connection: close\r\n" + headers, body);
  };
  const Exchange exchanges[] = {
      {"chunked, shorter length", Verb::Get,
       closed("Transfer-Encoding: chunked\r\nContent-Length: 3\r\n", kChunkedHello), "hello", 1, 0},
      {"chunked, longer length", Verb::Get,
       closed("Content-Length: 50\r\nTransfer-Encoding: chunked\r\n", kChunkedHello), "hello", 1, 0},
      {"chunked, shorter length", Verb::Post,
       closed("Transfer-Encoding: chunked\r\nContent-Length: 3\r\n", kChunkedHello), "hello", 1, 0},
      {"list of equal lengths", Verb::Get, closed("Content-Length: 5, 5\r\n", "hello"), "hello", 1, 0},
      {"list of equal lengths", Verb::Post, closed("Content-Length: 5,5\r\n", "hello"), "hello", 1, 0},
      {"list of lengths, kept open", Verb::Post, RawOk("Content-Length: 5 , 5\r\n", "hello", true), "hello", 1, 0},
      {"other coding", Verb::Post, closed("Transfer-Encoding: identity\r\nContent-Length: 3\r\n", "hello"), "hello", 1,
       0},
      {"other coding", Verb::Get, closed("Transfer-Encoding: identity\r\nContent-Length: 3\r\n", "hello"), "hello", 1,
       0},
      {"lines of equal lengths", Verb::Post, RawOk("Content-Length: 5\r\nContent-Length: 5\r\n", "hello", true),
       "hello", 1, 0},
      // Only a status line starts a head, and only after an interim answer: this body is cut short.
      {"a line named like a status line", Verb::Get, closed("Content-Length: 10\r\nHTTP/1.1: x\r\n", "hello"),
       kDownloadFailed, 2, 0},
      {"a line named like a status line", Verb::Post, closed("Content-Length: 10\r\nHTTP/1.1: x\r\n", "hello"),
       kDownloadFailed, 1, 0},
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
}

TEST_F(HttpExchange, AsksNoSecondTimeForAnAnswerThatCameWhole) {
  const auto closed = [](const std::string& headers, const std::string& body) {
    return RawOk("Connection: close\r\n" + headers, body);
  };
  const Exchange exchanges[] = {
      {"a redirect to file:", Verb::Get, Redirect("file:///etc/passwd"), kBadStatus, 1, 0},
      {"a redirect to ftp:", Verb::Get, Redirect("ftp://127.0.0.1/a"), kBadStatus, 1, 0},
      {"a redirect to javascript:", Verb::Get, Redirect("javascript:alert(1)"), kBadStatus, 1, 0},
      {"a NUL in a length", Verb::Get, closed(std::string("Content-Length: 5\0\r\n", 20), "hello"), kNulOutcome, 1, 0},
#ifndef _WIN32  // Wine's WinINet takes a chunk size that it cannot read for the end of the body.
      {"a chunk size that is no number", Verb::Get,
       closed("Transfer-Encoding: chunked\r\n", "zz\r\nhello\r\n0\r\n\r\n"), kDownloadFailed, 1, 0},
      {"a chunk size past 64 bits", Verb::Get,
       closed("Transfer-Encoding: chunked\r\n", "10000000000000005\r\nhello\r\n0\r\n\r\n"), kDownloadFailed, 1, 0},
#endif
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
}

TEST_F(HttpExchange, RefusesAHeadThatFramesItsBodyAsNotEveryReaderDoes) {
  const struct {
    const char* name;
    std::string headers;
    std::size_t gets = 1;  ///< How many times a GET is made.
  } cases[] = {
      {"a coding folded onto its line", "Transfer-Encoding:\r\n chunked\r\n"},
      {"chunks of another coding", "Transfer-Encoding: gzip, chunked\r\n"},
      {"chunks named twice", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n"},
      {"a length folded onto its line", "Content-Length:\r\n 5\r\n", kGetsOfMisreadLength},
      {"a length folded onto another line", "X-A: 1\r\n\tContent-Length : 5\r\n"},
      // A length that HTTP rejects: each reader would end the body by its own reading of it.
      {"lines of unequal lengths", "Content-Length: 5\r\nContent-Length: 7\r\n"},
      {"a list of unequal lengths", "Content-Length: 3, 5\r\n"},
      {"+5", "Content-Length: +5\r\n"},
      {"1e9", "Content-Length: 1e9\r\n"},
      {"5x", "Content-Length: 5x\r\n"},
#ifndef _WIN32  // WinINet hands over these lines without the blank, and reads them so; it leaves out the status line,
                // and hands over a folded coding as a line of its own, which it reads as chunks.
      {"a coding folded onto another line", "X-A: 1\r\n Transfer-Encoding: chunked\r\n"},
      {"a second status line", "Content-Length: 3\r\nHTTP/1.1 200 OK\r\n"},
      {"a blank before the colon of a coding", "Transfer-Encoding : chunked\r\n"},
      {"a blank before the colon of a length", "Content-Length : 5\r\n"},
#endif
  };
  for (const auto& [name, headers, gets] : cases) {
    const Server::Reply reply = RawOk("Connection: close\r\n" + headers, kChunkedHello);
    Check({name, Verb::Get, reply, kSendFailed, gets, 0});
    Check({name, Verb::Post, reply, kSendFailed, 1, 0});
  }
  Check({"chunks in capitals", Verb::Get, RawOk("Transfer-Encoding: CHUNKED\r\n", kChunkedHello, true), "hello", 1, 0});
}

TEST_F(HttpExchange, FollowsTheRedirectOfAGetOverTheSocketThatItKeeps) {
  for (const std::string framing :
       {"Content-Length: 5\r\n\r\nmoved", "Transfer-Encoding: chunked\r\n\r\n5\r\nmoved\r\n0\r\n\r\n"}) {
    SCOPED_TRACE(framing);
    const Server server([&](const Server::Request& request) {
      return request.target == "/next" ? RawOk("Content-Length: 2\r\n", "ok", true)
                                       : Server::Reply{"HTTP/1.1 302 Found\r\nLocation: /next\r\n" + framing, true};
    });
    EXPECT_EQ(Outcome(Verb::Get, server.Url()), "ok");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].connection, requests[0].connection);
  }
}

TEST_F(HttpExchange, FollowsTheRedirectOfAFormAtOnceAndSendsItOnward) {
  /// A redirect from "/" to "/next" on a connection that stays open, and what "/next" answers.
  const auto redirect = [](const std::string& status, const std::string& framing, Server::Reply next) {
    return [=](const Server::Request& request) {
      return request.target == "/next"
                 ? next
                 : Server::Reply{"HTTP/1.1 " + status + "\r\nLocation: /next\r\n" + framing, true};
    };
  };
  const Server::Reply ok = RawOk("Content-Length: 2\r\n", "ok", true);
  const std::string empty = "Content-Length: 0\r\n\r\n";
  const std::string chunked = std::string("Transfer-Encoding: chunked\r\n\r\n") + kChunkedHello;
  const auto back_and_forth = [](const Server::Request& request) {
    return Server::Answer("307 Temporary Redirect", "",
                          request.target == "/" ? "Location: /next\r\n" : "Location: /\r\n");
  };
  // Each address leads to one that has not been asked for.
  const auto onward = [](const Server::Request& request) {
    return Server::Answer("307 Temporary Redirect", "", "Location: " + request.target + "a\r\n");
  };
  // A redirect may name an address far longer than any other value of its head.
  const std::string far_away = "/next?" + std::string(1500, 'q');
  const auto to_far_away = [=](const Server::Request& request) {
    return request.target == "/" ? Server::Answer("307 Temporary Redirect", "", "Location: " + far_away + "\r\n")
                                 : Server::Ok(request.target == far_away ? "ok" : "lost");
  };
  const Exchange exchanges[] = {
      {"302, empty, kept open", Verb::Post, {}, "ok", 2, 0, redirect("302 Found", empty, ok)},
      {"303, empty, kept open", Verb::Post, {}, "ok", 2, 0, redirect("303 See Other", empty, ok)},
      {"307, empty, kept open", Verb::Post, {}, "ok", 2, 0, redirect("307 Temporary Redirect", empty, ok)},
      {"307, chunked, then closed unanswered",
       Verb::Post,
       {},
       kSendFailed,
       2,
       0,
       redirect("307 Temporary Redirect", chunked, {})},
      {"307, empty, kept open", Verb::Get, {}, "ok", 2, 0, redirect("307 Temporary Redirect", empty, ok)},
      {"307 back and forth", Verb::Post, {}, kSendFailed, 1 + os::kMaxHttpRedirects, 0, back_and_forth},
      {"307 back and forth", Verb::Get, {}, kSendFailed, 1 + os::kMaxHttpRedirects, 0, back_and_forth},
      {"307 onward without end", Verb::Get, {}, kSendFailed, 1 + os::kMaxHttpRedirects, 0, onward},
      {"307 onward without end", Verb::Post, {}, kSendFailed, 1 + os::kMaxHttpRedirects, 0, onward},
      {"307 to a long address", Verb::Post, {}, "ok", 2, 0, to_far_away},
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
}

TEST_F(HttpExchange, FollowsOneBudgetOfRedirectsWhateverTheServerAnswers) {
  // Every `period`th answer redirects to the address just asked for, where the transport stops and the transfer asks
  // again; every other one redirects onward.
  for (const int period : {1 + os::kMaxHttpRedirects, 4}) {
    const Server server([period](const Server::Request& request) {
      const bool back = request.number % period == period - 1;
      return Redirect(back ? request.target : "/r" + std::to_string(request.number + 1));
    });
    EXPECT_NE(Outcome(Verb::Get, server.Url()), "moved") << period;
    EXPECT_EQ(server.Requests().size(), std::size_t{1 + os::kMaxHttpRedirects}) << period;
  }
}

TEST_F(HttpExchange, SendsAFormOnToAnotherServerAsItsRedirectSays) {
  const Server target(Server::Ok("arrived"));
  for (const char* status : {"307 Temporary Redirect", "308 Permanent Redirect", "302 Found", "303 See Other"}) {
    const Server server(Server::Answer(status, "", "Location: " + target.Url("/next") + "\r\n"));
    EXPECT_EQ(Outcome(Verb::Post, server.Url()), "arrived") << status;
  }
  std::vector<std::string> received;
  for (const auto& request : target.Requests()) {
    received.push_back(request.method + ' ' + request.Header("Content-Type") + ' ' + request.body);
  }
  const std::string form = "POST application/x-www-form-urlencoded form=1";
  EXPECT_EQ(received, (std::vector<std::string>{form, form, "GET  ", "GET  "}));
}

TEST_F(HttpExchange, EndsAtARedirectThatNamesNoOtherAddress) {
  /// A redirect from "/" to `location`, where "/next" answers `next`, on connections that close.
  const auto redirect = [](const std::string& status, const std::string& location, Server::Reply next) {
    return [=](const Server::Request& request) {
      const std::string header = location.empty() ? "" : "Location: " + location + "\r\n";
      return request.target == "/next" ? next : Server::Answer(status, "", header);
    };
  };
  const Server::Reply nowhere = Server::Answer("302 Found");
  const Exchange exchanges[] = {
      {"302 without Location", Verb::Post, {}, kBadStatus, 1, 0, redirect("302 Found", "", {})},
      {"302 without Location", Verb::Get, {}, kBadStatus, 1, 0, redirect("302 Found", "", {})},
      {"307 to itself", Verb::Post, {}, kBadStatus, 1, 0, redirect("307 Temporary Redirect", "/", {})},
      {"302 to itself", Verb::Post, {}, kBadStatus, 2, 0, redirect("302 Found", "/", {})},
      {"307 to itself with a fragment",
       Verb::Post,
       {},
       kBadStatus,
       1,
       0,
       redirect("307 Temporary Redirect", "/#top", {})},
      {"307 to a 302 without Location",
       Verb::Post,
       {},
       kBadStatus,
       2,
       0,
       redirect("307 Temporary Redirect", "/next", nowhere)},
      {"302 to a 302 without Location", Verb::Post, {}, kBadStatus, 2, 0, redirect("302 Found", "/next", nowhere)},
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
}

TEST_F(HttpExchange, TriesAFormAgainThatCannotHaveArrived) {
  struct CountingTransfer : file_transfer {
    void connect(const std::string& host, int port, bool force) override {
      ++connects;
      file_transfer::connect(host, port, force);
    }
    int connects = 0;
  };
  const std::string nowhere = "http://127.0.0.1:" + std::to_string(Server::UnusedPort()) + "/";
  for (const Verb verb : {Verb::Get, Verb::Post}) {
    CountingTransfer transfer;
    EXPECT_EQ(
        ErrorOf([&] { verb == Verb::Get ? transfer.download_memory(nowhere) : transfer.post_memory(nowhere, "a=1"); }),
        kSendFailed);
    EXPECT_EQ(transfer.connects, 4) << "two attempts in each of two tries";
  }
}

TEST_F(HttpExchange, NeverSendsAFormTwiceOverAConnectionThatWasKept) {
  const Server server([](const Server::Request& request) {
    return request.method == "GET" ? RawOk("Content-Length: 2\r\nConnection: keep-alive\r\n", "ok", true)
                                   : Server::Reply{};
  });
  EXPECT_EQ(transfer_.download_memory(server.Url()), "ok");
  EXPECT_EQ(Outcome(Verb::Post, server.Url()), kSendFailed);
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HttpExchange, ReadsAHeadOnceAndWithinItsBounds) {
  const auto closed = [](const std::string& headers, const std::string& body) {
    return RawOk("Connection: close\r\n" + headers, body);
  };
  // libcurl takes at most a few codings, but any number of the empty elements that a list may hold.
  const std::string codings = std::string(2048, ',') + " identity";
  const std::string digits = std::string(1100, '0') + "5";
  const std::string length = "Content-Length: 5\r\n";
  const Server::Reply trailers{"HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                   std::string(kChunkedHello).substr(0, 18),
                               false, "X-Trailer: 0123456789abcdef\r\n", 100'000, "\r\n"};
  const std::string long_line = "X-Long: " + std::string(200'000, 'x') + "\r\n";
  const Server::Reply interim_without_end{"HTTP/1.1 100 Continue\r\n\r\n", false,
                                          "HTTP/1.1 100 Continue\r\nX-Filler: 0123456789abcdef\r\n\r\n", 1'000'000};
  const Exchange exchanges[] = {
      {"a line of 200 KB", Verb::Get, closed(long_line, "hello"), kLongLineOutcome, 1, 0},
      {"a line of 200 KB", Verb::Post, closed(long_line, "hello"), kLongLineOutcome, 1, 0},
#ifndef _WIN32  // WinINet holds a head without end until its time limit, and then it is asked for once more.
      {"interim answers without end", Verb::Get, interim_without_end, kSendFailed, 1, 0},
      {"interim answers without end", Verb::Post, interim_without_end, kSendFailed, 1, 0},
#endif
      {"as many lengths as are joined", Verb::Get, RepeatedLines(length, os::kMaxHttpHeaderLines), "hello", 1, 0},
      {"a length too many", Verb::Post, RepeatedLines(length, os::kMaxHttpHeaderLines + 1), kSendFailed, 1, 0},
      {"a length too many", Verb::Get, RepeatedLines(length, os::kMaxHttpHeaderLines + 1), kSendFailed, 1, 0},
      {"a 2 KiB coding", Verb::Get,
       closed("Transfer-Encoding: " + codings + "\r\nContent-Length: 2\r\n", "hello world"), "hello world", 1, 0},
      {"a 2 KiB coding", Verb::Post,
       closed("Transfer-Encoding: " + codings + "\r\nContent-Length: 2\r\n", "hello world"), "hello world", 1, 0},
      {"a length of 1,101 digits", Verb::Get, closed("Content-Length: " + digits + "\r\n", "hello!"), "hello", 1, 0},
      {"a length of 1,101 digits", Verb::Post, closed("Content-Length: " + digits + "\r\n", "hello!"), "hello", 1, 0},
#ifndef _WIN32
      // Trailers after the last chunk, which would otherwise hold the body open for as long as they come. WinINet
      // reads a chunked body's trailers itself and hands none of them over.
      {"trailers past the head's bound", Verb::Get, trailers, kDownloadFailed, 1, 0},
      {"trailers past the head's bound", Verb::Post, trailers, kDownloadFailed, 1, 0},
#endif
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
}

// Memory that runs out anywhere in a transfer, in the transport's callbacks too, ends it as it ends any operation: it
// is no failed connection, which would earn the request a second try that the same lack could meet again.
TEST(HttpExchangeMemory, EndsWhereMemoryRunsOutWithoutAskingAgain) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  // Longer than a short string holds, so that taking the body allocates too.
  const std::string body(100, 'b');
  constexpr std::uint64_t kMostAllocations = 5000;
  for (const Verb verb : {Verb::Get, Verb::Post}) {
    SCOPED_TRACE(verb == Verb::Get ? "GET" : "POST");
    int failed_once_sent = 0;
    for (std::uint64_t nth = 1;; ++nth) {
      ASSERT_LT(nth, kMostAllocations);
      const Server server(RawOk("Content-Length: 100\r\nX-Note: a head of several lines\r\n", body));
      const std::string url = server.Url();
      file_transfer transfer;
      transfer.set_timeout(kTimeoutSeconds);
      std::string received;
      std::string outcome;
      const bool thrown = RunsOutOfMemoryAt(nth, [&] {
        outcome = ErrorOf([&] {
          received = verb == Verb::Get ? transfer.download_memory(url) : transfer.post_memory(url, "form=1");
        });
      });
      const std::size_t requests = server.Requests().size();
      if (!thrown && outcome == "no error") {
        EXPECT_EQ(received, body);
        // Past the transfer's last allocation.
        EXPECT_EQ(requests, 1u);
        if (requests == 1) break;
        continue;
      }
      EXPECT_TRUE(thrown || outcome == "2: Out of memory") << "allocation " << nth << ": " << outcome;
      EXPECT_LE(requests, 1u) << "allocation " << nth;
      if (requests == 1) ++failed_once_sent;
    }
    // Those of the head and of the body among them.
    EXPECT_GT(failed_once_sent, 2);
  }
}

TEST_F(HttpExchange, CutsOffAHeadPastItsBoundsInTimeAndMemory) {
  constexpr int kShortTimeoutSeconds = 1;
  // The head's time limit, and a second at most for the call to give up where closing its handle does not end it.
  constexpr double kMostSeconds = 4;
  constexpr std::uint64_t kMostGrowth = std::uint64_t{128} << 20;
  transfer_.set_timeout(kShortTimeoutSeconds);
  const struct {
    const char* name;
    Server::Reply reply;
  } cases[] = {
      {"14,000 lengths", RepeatedLines("Content-Length: 5\r\n", 14'000)},
      {"100,000 codings", RepeatedLines("Transfer-Encoding: identity\r\n", 100'000)},
      {"lines without end",
       {"HTTP/1.1 200 OK\r\n", false, "X-Filler: 0123456789abcdef\r\n", std::numeric_limits<std::int64_t>::max()}},
      {"a line that trickles",
       {"HTTP/1.1 200 OK\r\nX-Slow: ", false, "", 0, std::string(1000, 'x'), std::chrono::milliseconds(200)}},
  };
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    const std::uint64_t before = PeakResidentBytes();
    const Server server(reply);
    const auto start = Clock::now();
    EXPECT_EQ(Outcome(Verb::Post, server.Url()), kSendFailed);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), kMostSeconds);
    EXPECT_LT(PeakResidentBytes() - before, kMostGrowth);
    EXPECT_EQ(server.Requests().size(), 1u);
  }
}

TEST_F(HttpExchange, ReadsAFormsRedirectTheSameWayOnBothTransports) {
  /// A 307 to `location` for the first request; every other answers with its own address.
  const auto redirect = [](const std::string& location) {
    return [=](const Server::Request& request) {
      // "http://" stands for the server itself, by the Host of the request.
      const std::string target = location == "http://" ? location + request.Header("Host") : location;
      return request.number == 0 ? Server::Answer("307 Temporary Redirect", "", "Location: " + target + "\r\n")
                                 : Server::Ok(request.target);
    };
  };
  const Exchange exchanges[] = {
      {"?q", Verb::Post, {}, "/dir/page?q", 2, 0, redirect("?q"), "/dir/page"},
      {"../x", Verb::Post, {}, "/x", 2, 0, redirect("../x"), "/dir/page"},
      {"empty", Verb::Post, {}, kBadStatus, 1, 0, redirect(""), "/dir/page"},
      {"#f", Verb::Post, {}, kBadStatus, 1, 0, redirect("#f"), "/dir/page"},
      {"an empty query", Verb::Post, {}, kBadStatus, 1, 0, redirect("/dir/page?"), "/dir/page"},
      {"the host without a path", Verb::Post, {}, kBadStatus, 1, 0, redirect("http://"), "/"},
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
}

TEST_F(HttpExchange, SendsNoCredentialsThatARedirectNames) {
  const Server target(Server::Ok("arrived"));
  const std::string location = "http://u:pw@127.0.0.1:" + std::to_string(target.port()) + "/next";
  const Server server(Server::Answer("307 Temporary Redirect", "", "Location: " + location + "\r\n"));
  // The same server, where a client would send the credentials again.
  const Server itself([](const Server::Request& request) {
    return request.target == "/next" ? Server::Ok("arrived")
                                     : Server::Answer("307 Temporary Redirect", "",
                                                      "Location: http://u:pw@" + request.Header("Host") + "/next\r\n");
  });
  for (const Verb verb : {Verb::Get, Verb::Post}) {
    EXPECT_EQ(Outcome(verb, server.Url()), "arrived");
    EXPECT_EQ(Outcome(verb, itself.Url()), "arrived");
  }
  auto requests = target.Requests();
  const auto own = itself.Requests();
  requests.insert(requests.end(), own.begin(), own.end());
  ASSERT_EQ(requests.size(), 6u);
  for (const auto& request : requests) EXPECT_EQ(request.Header("Authorization"), "") << request.method;
}

TEST_F(HttpExchange, AsksForTheAddressThatItReads) {
  const Server server(
      [](const Server::Request& request) { return request.number == 0 ? Redirect("/r?n=\\../x") : Server::Ok(""); });
  for (const Verb verb : {Verb::Get, Verb::Post}) {
    EXPECT_EQ(Outcome(verb, server.Url("/c/./d/../exact?n=/../ok&m=%2F")), "");
  }
  std::vector<std::string> targets;
  for (const auto& request : server.Requests()) targets.push_back(request.target);
  EXPECT_EQ(targets, (std::vector<std::string>{"/c/exact?n=/%2E%2E/ok&m=%2F", "/r?n=%5C%2E%2E/x",
                                               "/c/exact?n=/%2E%2E/ok&m=%2F"}));
}

TEST_F(HttpExchange, SendsAFormsRedirectOnceAndOnAConnectionOfItsOwnWhereItCan) {
  const Server server([](const Server::Request& request) {
    return request.target == "/eat" ? Server::Ok("eaten")
                                    : Server::Reply{
                                          "HTTP/1.1 307 Temporary Redirect\r\nLocation: /eat\r\n"
                                          "Content-Length: 0\r\nConnection: keep-alive\r\n\r\n",
                                          true};
  });
  EXPECT_EQ(Outcome(Verb::Post, server.Url()), "eaten");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
#ifdef _WIN32
  // WinINet gives a request no say in which socket it takes: it sends the step over the one that it kept.
  EXPECT_EQ(requests[1].connection, requests[0].connection);
#else
  EXPECT_NE(requests[1].connection, requests[0].connection);
#endif
}

}  // namespace
}  // namespace vendrel::socklib

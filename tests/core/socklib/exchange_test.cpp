// How a transfer frames a body and how often it sends a request, against servers, proxies and broken middle boxes.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/socklib/file_transfer.h"
#include "tests/core/socklib/transfer_helpers.h"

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
/// The body of "Content-Length: 5x" ends after 5 bytes, where WinINet reads a number: that end cannot be told from
/// one that WinINet took from the number, so the body is refused.
constexpr char kFiveXOutcome[] = "1: HTTP download failed";
#else
/// libcurl would end the body at the number at the front of such a length, so a GET is asked again without it.
constexpr std::size_t kGetsOfMisreadLength = 2;
constexpr char kFiveXOutcome[] = "hello";
#endif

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
    EXPECT_EQ(Outcome(exchange.verb, server.Url()), exchange.outcome);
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
      {"+5", Verb::Post, closed("Content-Length: +5\r\n", "hello!"), "hello!", 1, 0},
      {"1e9", Verb::Post, closed("Content-Length: 1e9\r\n", "hello"), "hello", 1, 0},
      {"unequal lengths", Verb::Post, closed("Content-Length: 3, 5\r\n", "hello"), "hello", 1, 0},
      {"1e9", Verb::Get, closed("Content-Length: 1e9\r\n", "hello"), "hello", kGetsOfMisreadLength, 0},
      {"unequal lengths", Verb::Get, closed("Content-Length: 3, 5\r\n", "hello"), "hello", kGetsOfMisreadLength, 0},
      {"other coding", Verb::Post, closed("Transfer-Encoding: identity\r\nContent-Length: 3\r\n", "hello"), "hello", 1,
       0},
      {"other coding", Verb::Get, closed("Transfer-Encoding: identity\r\nContent-Length: 3\r\n", "hello"), "hello", 1,
       0},
      {"lines of unequal lengths", Verb::Post, closed("Content-Length: 5\r\nContent-Length: 6\r\n", "hello!"), "hello!",
       1, 0},
      {"lines of equal lengths", Verb::Post, RawOk("Content-Length: 5\r\nContent-Length: 5\r\n", "hello", true),
       "hello", 1, 0},
      {"5x", Verb::Post, closed("Content-Length: 5x\r\n", "hello"), kFiveXOutcome, 1, 0},
      {"5x", Verb::Get, closed("Content-Length: 5x\r\n", "hello"), kFiveXOutcome, 2, 0},
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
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
      {"307 to a long address", Verb::Post, {}, "ok", 2, 0, to_far_away},
  };
  for (const Exchange& exchange : exchanges) Check(exchange);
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

}  // namespace
}  // namespace vendrel::socklib

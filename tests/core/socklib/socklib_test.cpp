#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/data.h"
#include "core/socklib/address.h"
#include "core/socklib/file_transfer.h"
#include "core/socklib/transfer_copy.h"
#include "tests/core/socklib/transfer_helpers.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace vendrel::socklib {
namespace {

using namespace std::chrono_literals;
using Server = LoopbackServer;
using Positions = std::vector<std::int64_t>;

constexpr char kBadStatus[] = "1: Unexpected status code from HTTP server";
constexpr char kSendFailed[] = "1: HTTP send request failed";
constexpr char kDownloadFailed[] = "1: HTTP download failed";

/// Serves `content` and honours "Range: bytes=N-".
Server::Handler RangeHandler(const std::string& content) {
  return [content](const Server::Request& request) {
    const std::string range = request.Header("Range");
    if (range.empty()) return Server::Ok(content);
    const std::size_t first = std::stoul(range.substr(std::strlen("bytes=")));
    if (first >= content.size()) return Server::Answer("416 Range Not Satisfiable");
    return Server::Answer("206 Partial Content", content.substr(first),
                          "Content-Range: bytes " + std::to_string(first) + '-' + std::to_string(content.size() - 1) +
                              '/' + std::to_string(content.size()) + "\r\n");
  };
}

struct WatchedTransfer : file_transfer {
  void on_size(std::int64_t total) override { sizes.push_back(total); }
  void on_file_name(const std::string& name) override { file_name = name; }
  void on_progress(std::int64_t position) override {
    positions.push_back(position);
    if (position >= cancel_at) std::thread([this] { cancel(); }).join();
  }

  Positions sizes;
  Positions positions;
  std::string file_name = "(none)";
  std::int64_t cancel_at = std::numeric_limits<std::int64_t>::max();
};

class HttpTransfer : public testing::Test {
 protected:
  std::string DownloadError(const std::string& url) {
    return ErrorOf([&] { transfer_.download_memory(url); });
  }

  /// The error of a single try.
  std::string RequestError(const std::string& url, std::int64_t offset = 0) {
    memory_transfer_copy sink;
    return ErrorOf([&] { transfer_.request(url, sink, offset, nullptr, false); });
  }

  WatchedTransfer transfer_;
};

TEST_F(HttpTransfer, GetsABodyAndReportsItsProgress) {
  const std::string body = SampleBytes(300'000);
  const Server server(Server::Answer("200 OK", body, "content-disposition: attachment; FileName=\"A b.png\"; x\r\n"));

  const std::string received = transfer_.download_memory(server.Url("/a b/c?d=1&e=%2F"));
  EXPECT_TRUE(received == body);
  EXPECT_EQ(received.capacity(), body.size()) << "the announced length was not reserved";
  EXPECT_EQ(transfer_.sizes, Positions{300'000});
  EXPECT_EQ(transfer_.file_name, "A b.png");
  EXPECT_EQ(transfer_.positions.front(), 0);
  EXPECT_EQ(transfer_.positions.back(), 300'000);
  EXPECT_GT(transfer_.positions.size(), body.size() / 1024);

  const auto request = server.Requests().at(0);
  EXPECT_TRUE(request.head.starts_with("GET /a%20b/c?d=1&e=%2F HTTP/1.1\r\n")) << request.head;
  EXPECT_EQ(request.Header("User-Agent"), "Quillmar Skelwind Downloader/1.0");
  EXPECT_EQ(request.Header("Accept"), "*/*");
  EXPECT_EQ(request.Header("Range") + request.Header("Accept-Encoding") + request.Header("Content-Type"), "");
}

TEST_F(HttpTransfer, PostsAForm) {
  const Server server([](const Server::Request& request) { return Server::Ok("got " + request.body); });
  for (const std::string& form : {std::string("a=1&b=%20"), std::string(), "big=" + std::string(1'200'000, 'x')}) {
    EXPECT_TRUE(transfer_.post_memory(server.Url(), form) == "got " + form) << form.size();
    const auto request = server.Requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.Header("Expect"), "");
  }
}

TEST_F(HttpTransfer, SendsAFormOnceWhateverLengthTheAnswerClaims) {
  // A length that HTTP rejects refuses the answer.
  constexpr char kRefused[] = "1: HTTP send request failed";
  const std::pair<Server::Reply, const char*> cases[] = {
      {RawOk("Connection: close\r\nContent-Length: -5\r\n", "hello"), kRefused},
      {RawOk("Connection: close\r\nContent-Length: -0\r\n", "hello"), kRefused},
      {RawOk("Connection: close\r\nContent-Length: x\r\n", "hello"), kRefused},
      {RawOk("Connection: close\r\nContent-Length: 5\r\n", "hello"), "hello"},
      {RawOk("Connection: keep-alive\r\nContent-Length: 5\r\n", "hello", true), "hello"},
  };
  transfer_.set_timeout(2);
  for (const auto& [reply, outcome] : cases) {
    SCOPED_TRACE(reply.bytes);
    const Server server(reply);
    for (const char* form : {"a=1", "a=2"}) {
      std::string body;
      const std::string error = ErrorOf([&] { body = transfer_.post_memory(server.Url(), form); });
      EXPECT_EQ(error == "no error" ? body : error, outcome);
    }
    EXPECT_EQ(server.Requests().size(), 2u);
  }
}

TEST_F(HttpTransfer, ReadsABodyOfUnknownLengthToItsEnd) {
  const std::pair<Server::Reply, const char*> cases[] = {
      {RawOk("Connection: close\r\n", "hello"), "hello"},
      {RawOk("Transfer-Encoding: chunked\r\n", "2\r\nhe\r\n3\r\nllo\r\n0\r\n\r\n", true), "hello"},
      {RawOk("Content-Length: 0\r\nContent-Disposition: inline; filename=\"open\r\n", "", true), ""},
  };
  for (const auto& [reply, body] : cases) {
    SCOPED_TRACE(reply.bytes);
    const Server server(reply);
    EXPECT_EQ(transfer_.download_memory(server.Url()), body);
  }
  EXPECT_EQ(transfer_.sizes, Positions{});
  EXPECT_EQ(transfer_.file_name, "(none)");
}

TEST_F(HttpTransfer, FollowsRedirectsToOtherServers) {
  const Server target(Server::Ok("arrived"));
  const Server server([&](const Server::Request& request) {
    return Redirect(request.target == "/first" ? "/second" : target.Url("/third"));
  });
  EXPECT_EQ(transfer_.download_memory(server.Url("/first")), "arrived");
  EXPECT_EQ(target.Requests().at(0).target, "/third");
}

TEST_F(HttpTransfer, NeverFollowsARedirectToALocalFile) {
  const TempFolder folder;
  SaveBytes(folder.Path("secret"), "secret");
  const Server server(Redirect("file:///" + folder.Path("secret")));
  EXPECT_TRUE(DownloadError(server.Url()).starts_with("1: "));
}

TEST_F(HttpTransfer, AsksOnceMoreOnlyWhereARedirectThatLeadsNowhereCameFrom) {
  const Server server([](const Server::Request& request) {
    return request.target == "/" ? Redirect("/moved") : Server::Answer("304 Not Modified");
  });
  EXPECT_EQ(RequestError(server.Url("/moved")), kBadStatus);
  EXPECT_EQ(RequestError(server.Url()), kBadStatus);
  std::vector<std::string> targets;
  for (const auto& request : server.Requests()) targets.push_back(request.target);
  EXPECT_EQ(targets, (std::vector<std::string>{"/moved", "/", "/moved", "/moved"}));
}

TEST_F(HttpTransfer, GivesUpOnARedirectLoop) {
  const Server server(Redirect("/again"));
  EXPECT_TRUE(RequestError(server.Url()).starts_with("1: "));
}

TEST_F(HttpTransfer, RejectsBadAnswers) {
  const std::pair<Server::Reply, const char*> cases[] = {
      {Server::Answer("404 Not Found", "sorry"), kBadStatus},
      {Server::Answer("500 Internal Server Error"), kBadStatus},
      {Server::Answer("204 No Content"), kBadStatus},
      {Server::Answer("206 Partial Content", "ab", "Content-Range: bytes 0-1/9\r\n"), kBadStatus},
      {RawOk("Content-Length: 100\r\n", "cut off"), kDownloadFailed},
      {RawOk("Content-Length: 100\r\n", ""), kDownloadFailed},
      {RawOk("Content-Length: 9000000000\r\n", "cut off"), kDownloadFailed},
      {RawOk("Content-Length: 99999999999999999999999\r\n", "cut off"), kDownloadFailed},
#ifndef _WIN32  // Wine's WinINet takes the end of the connection for the last chunk.
      {RawOk("Transfer-Encoding: chunked\r\n", "40\r\ncut off"), kDownloadFailed},
#endif
  };
  for (const auto& [reply, error] : cases) {
    const Server server(reply);
    EXPECT_EQ(DownloadError(server.Url()), error) << reply.bytes;
  }
  EXPECT_EQ(RequestError("http://127.0.0.1:" + std::to_string(Server::UnusedPort())), kSendFailed);
}

TEST_F(HttpTransfer, RejectsOtherAddressesThanHttpAndHttps) {
  for (const std::string& url : std::vector<std::string>{"", "127.0.0.1/a", "file:///etc/passwd", "ftp://127.0.0.1/a",
                                                         "http://", "http://127.0.0.1/" + std::string(1023, 'a')}) {
    EXPECT_EQ(DownloadError(url), "1: URL is incorrectly formed") << url;
  }
}

TEST_F(HttpTransfer, TimesOutOnAStallWithoutASecondAttempt) {
  transfer_.set_timeout(1);
  const Server silent(Server::Reply{.keep_open = true});
  EXPECT_EQ(RequestError(silent.Url()), kSendFailed);
  EXPECT_EQ(silent.Requests().size(), 1u);

  const Server stalling(RawOk("Content-Length: 100\r\n", "start", true));
  EXPECT_EQ(RequestError(stalling.Url()), kDownloadFailed);
}

TEST_F(HttpTransfer, WaitsForASlowBodyThatKeepsComing) {
  const Server server(
      Server::Reply{.bytes = RawOk("Content-Length: 6\r\n", "").bytes, .slow_bytes = "slowly", .pause = 250ms});
  transfer_.set_timeout(1);
  EXPECT_EQ(transfer_.download_memory(server.Url()), "slowly");
}

TEST_F(HttpTransfer, AttemptsAFailedSendOnceMore) {
  const Server server(
      [](const Server::Request& request) { return request.number == 0 ? Server::Reply{} : Server::Ok("second"); });
  EXPECT_EQ(RequestError(server.Url()), "no error");
}

TEST_F(HttpTransfer, RaisesTheErrorOfTheFirstOfTwoTries) {
  const Server server([](const Server::Request& request) {
    return request.number == 0 ? RawOk("Content-Length: 100\r\n", "cut off") : Server::Answer("404 Not Found");
  });
  EXPECT_EQ(DownloadError(server.Url()), kDownloadFailed);
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HttpTransfer, KeepsNothingOfALongerFirstTry) {
  const Server server([](const Server::Request& request) {
    return request.number % 2 == 0 ? RawOk("Content-Length: 9000\r\n", std::string(5000, 'a')) : Server::Ok("aaa");
  });
  EXPECT_EQ(transfer_.download_memory(server.Url()), "aaa");

  const TempFolder folder;
  transfer_.download_file(server.Url(), folder.Path("file"), false);
  EXPECT_EQ(LoadBytes(folder.Path("file")), "aaa");
}

TEST_F(HttpTransfer, KeepsTheConnectionOnlyWhenTheServerSaysSo) {
  struct CountingTransfer : file_transfer {
    void close_connection() override {
      ++closes;
      file_transfer::close_connection();
    }
    int closes = 0;
  } transfer;
  const Server server([](const Server::Request& request) {
    return RawOk(request.number == 0 ? "Content-Length: 2\r\nConnection: Keep-ALIVE\r\n" : "Content-Length: 2\r\n",
                 "ok", true);
  });
  transfer.download_memory(server.Url());
  EXPECT_EQ(transfer.closes, 0);
  transfer.download_memory(server.Url());
  EXPECT_EQ(transfer.closes, 1);
  EXPECT_EQ(server.Requests().at(1).connection, 0);
}

TEST_F(HttpTransfer, ACancelGivesThePartReceivedAndEndsWithItsRequest) {
  const std::string body = SampleBytes(100'000);
  const Server server(Server::Ok(body));
  transfer_.cancel_at = 2000;
  const std::string part = transfer_.download_memory(server.Url());
  EXPECT_GT(part.size(), 2000u);
  EXPECT_LT(part.size(), 4096u);
  EXPECT_TRUE(body.starts_with(part));

  transfer_.cancel_at = 200'000;
  EXPECT_EQ(transfer_.download_memory(server.Url()).size(), body.size());
}

TEST_F(HttpTransfer, ACancelledBodyMayBeCutOff) {
  const Server server(RawOk("Content-Length: 100\r\n", "start"));
  transfer_.cancel_at = 5;
  EXPECT_EQ(transfer_.download_memory(server.Url()), "start");
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpTransfer, ResumesOrStartsAnew) {
  const std::string content = SampleBytes(10'000);
  const struct {
    const char* name;
    std::string present;
    std::vector<std::string> ranges;
  } cases[] = {
      {"missing", "", {""}},
      {"too small", content.substr(0, 4095), {""}},
      {"partial \xC5\x82", content.substr(0, 4096), {"bytes=4064-"}},
      {"complete", content, {"bytes=9968-"}},
      // A file that differs would differ at a second try too.
      {"different", content.substr(0, 4999) + '!', {"bytes=4968-", ""}},
      {"too long", content + content, {"bytes=19968-", ""}},
  };
  const TempFolder folder;
  for (const auto& [name, present, expected_ranges] : cases) {
    SCOPED_TRACE(name);
    const Server server(RangeHandler(content));
    if (!present.empty()) SaveBytes(folder.Path(name), present);
    transfer_.download_resume(server.Url(), folder.Path(name), false);
    EXPECT_TRUE(LoadBytes(folder.Path(name)) == content);
    EXPECT_EQ(transfer_.sizes.back(), 10'000);
    std::vector<std::string> ranges;
    for (const auto& request : server.Requests()) ranges.push_back(request.Header("Range"));
    EXPECT_EQ(ranges, expected_ranges);
  }
}

TEST_F(HttpTransfer, ResumesFromAServerThatIgnoresTheRange) {
  const TempFolder folder;
  for (const std::size_t size : {9000u, 4500u, 0u}) {
    SaveBytes(folder.Path("file"), SampleBytes(6000));
    const Server server(Server::Ok(SampleBytes(size)));
    transfer_.download_resume(server.Url(), folder.Path("file"), false);
    EXPECT_TRUE(LoadBytes(folder.Path("file")) == SampleBytes(size)) << size;
    EXPECT_EQ(server.Requests().size(), 1u);
  }
}

TEST_F(HttpTransfer, RejectsARangeThatWasNotAskedFor) {
  for (const std::string range : {"", "bytes 0-3/20", "bytes 10-19/20", "bytes 10-9/20", "bytes 10", "items 10-13/20",
                                  "bytes 10-99999999999999999999/20"}) {
    const Server server(
        Server::Answer("206 Partial Content", "abcd", range.empty() ? "" : "Content-Range: " + range + "\r\n"));
    EXPECT_EQ(RequestError(server.Url(), 10), "1: Inconsistent range data") << range;
  }
  const Server server(Server::Reply{"HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 10-13/20\r\n\r\nabcd"});
  EXPECT_EQ(RequestError(server.Url(), 10), "no error");
  EXPECT_EQ(transfer_.sizes, Positions{14});
}

TEST_F(HttpTransfer, ReportsFileErrorsAndSparesTheFileWhenNothingArrives) {
  const TempFolder folder;
  const Server server([](const Server::Request& request) {
    return request.target == "/" ? Server::Ok("new") : Server::Answer("404 Not Found");
  });
  EXPECT_EQ(ErrorOf([&] { transfer_.download_file(server.Url(), folder.Path("no/file"), false); }),
            std::string("0: ") + std::strerror(ENOENT));

  SaveBytes(folder.Path("file"), "the old one");
  EXPECT_EQ(ErrorOf([&] { transfer_.download_file(server.Url("/gone"), folder.Path("file"), false); }), kBadStatus);
  EXPECT_EQ(LoadBytes(folder.Path("file")), "the old one");

  file_transfer_copy copy(folder.Path("file"));
  ASSERT_TRUE(copy.open_existing());
  EXPECT_EQ(ErrorOf([&] { copy.write("new", 4); }), "0: Files are not identical for REGET operation");
}

std::string_view View(const std::string& bytes) {
  return bytes;
}
std::string_view View(const CQMData& bytes) {
  return bytes.View();
}

/// Both sinks that collect a body in memory, the string and the data block, keep the same bytes in the same room.
template <class Sink>
class MemorySink : public testing::Test {};

struct SinkName {
  template <class Sink>
  static std::string GetName(int) {
    return std::is_same_v<Sink, memory_transfer_copy> ? "String" : "Data";
  }
};

using MemorySinks = testing::Types<memory_transfer_copy, data_transfer_copy>;
TYPED_TEST_SUITE(MemorySink, MemorySinks, SinkName);

TYPED_TEST(MemorySink, RefusesSizesThatWouldOverflow) {
  TypeParam sink;
  sink.write("kept", 0);
  for (const std::int64_t position : {std::int64_t{0x7FFFFFFE}, std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_EQ(ErrorOf([&] { sink.write("abc", position); }), "2: Out of memory");
  }
  EXPECT_EQ(View(sink.take()), "kept");
}

TYPED_TEST(MemorySink, KeepsWhatWasWrittenUpToTheFinish) {
  struct Case {
    std::int64_t announced;
    std::vector<std::pair<std::string, std::int64_t>> writes;
    std::int64_t finish;  ///< Negative: never finished, as after a cancel.
    std::string expected;
  };
  const Case cases[] = {
      {0, {{"hello", 0}, {" you", 5}}, 9, "hello you"},
      {0, {{"hello", 0}, {"abc", 8}}, -1, std::string("hello\0\0\0abc", 11)},
      {11, {{"hello world", 0}, {"HE", 0}}, 2, "HE"},
      {100, {{"abc", 0}}, 3, "abc"},
      {5, {{"", 0}}, 0, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.expected);
    TypeParam sink;
    sink.expect(test.announced);
    for (const auto& [data, position] : test.writes) sink.write(data, position);
    if (test.finish >= 0) sink.finish(test.finish);
    const auto taken = sink.take();
    EXPECT_EQ(View(taken), test.expected);
    EXPECT_EQ(View(taken).size(), test.expected.size());
  }
}

/// Writes `size` bytes in the transfer's chunks after announcing `announced`, and gives the most bytes that the sink
/// held at once: a buffer that moves is held twice for a moment.
template <class Sink>
std::size_t PeakOfSink(std::size_t size, std::int64_t announced) {
  constexpr std::size_t kChunk = 1024;
  const std::string chunk(kChunk, 'x');
  const std::size_t inline_capacity = Sink().capacity();
  Sink sink;
  sink.expect(announced);
  std::size_t peak = 0;
  for (std::size_t position = 0; position < size; position += kChunk) {
    const std::size_t before = sink.capacity();
    sink.write(std::string_view(chunk).substr(0, size - position), static_cast<std::int64_t>(position));
    const bool moved = sink.capacity() != before && before > inline_capacity;
    peak = std::max(peak, sink.capacity() + (moved ? before : 0));
  }
  EXPECT_EQ(View(sink.take()).size(), size);
  return peak;
}

TYPED_TEST(MemorySink, HoldsLittleMoreThanAnAnnouncedBodyAtAnySize) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const auto peak = &PeakOfSink<TypeParam>;
  for (const std::size_t size : {std::size_t{1000}, std::size_t{300'001}, 16 * kMiB, 16 * kMiB + 1, 20 * kMiB + 7,
                                 33 * kMiB + 5, 64 * kMiB + 1024, 127 * kMiB + 3}) {
    SCOPED_TRACE(size);
    EXPECT_LT(static_cast<double>(peak(size, static_cast<std::int64_t>(size))), 1.25 * static_cast<double>(size));
  }

  // A false announcement is believed up to 16 MiB, and beyond that only once an eighth of it has arrived.
  EXPECT_LT(peak(kMiB, 2 * kMiB), 2 * kMiB + 1);
  EXPECT_LT(peak(kMiB, 16 * kMiB), 16 * kMiB + 1);
  EXPECT_LT(peak(kMiB, 17 * kMiB), 4 * kMiB);
  EXPECT_LT(peak(kMiB, std::numeric_limits<std::int64_t>::max()), 4 * kMiB);
  EXPECT_LT(peak(kMiB, 1), 4 * kMiB);
}

TEST(SocketAddress, ParsesAndFormats) {
  const address parsed = parse_address("192.168.0.255:65535");
  EXPECT_EQ(parsed.ip, 0xC0A800FFu);
  EXPECT_EQ(parsed.port, 65535);
  EXPECT_EQ(format_ipv4(parsed.ip), "192.168.0.255");
  EXPECT_EQ(format_ipv4(resolve_host("localhost")), "127.0.0.1");

  // An empty label makes the name unknown without asking any name server.
  const std::pair<const char*, const char*> failures[] = {
      {"a..b", "dns: Unable to resolve port"},  {"a..b:", "dns: Illegal port number"},
      {"a..b:80x", "dns: Illegal port number"}, {"a..b:65536", "dns: Too big port number"},
      {"a..b:-1", "dns: Too big port number"},  {"a..b:80", "dns: Unable to find host information"},
  };
  for (const auto& failure : failures) {
    EXPECT_EQ(ErrorOf([&] { parse_address(failure.first); }), failure.second) << failure.first;
  }
}

TEST(SocketAddress, SplitsUrls) {
  const auto joined = [](const url_parts& parts) { return parts.protocol + '|' + parts.host + '|' + parts.path; };
  EXPECT_EQ(joined(split_url("https://a.test:81/b/c?d=e://f")), "https|a.test:81|/b/c?d=e://f");
  EXPECT_EQ(joined(split_url("http://a.test")), "http|a.test|");
  // The host that a request would go to.
  EXPECT_EQ(joined(split_url("http://ann:@a.test:81?x")), "http|a.test:81|?x");
  EXPECT_EQ(ErrorOf([] { split_url("a.test/b"); }), "socket: Unable to find URL protocol");
}

}  // namespace
}  // namespace vendrel::socklib

#include "core/client_log.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/strings.h"
#include "core/time_text.h"
#include "os/clock.h"
#include "sandbox/host/host.h"
#include "vendrel/packet.h"

namespace vendrel {
namespace {

using Lines = sandbox::Transcript::Lines;

std::string Line(int level, const std::string& text) {
  return "engine.WriteLog(" + std::to_string(level) + ", " + sandbox::Quote(text) + ")";
}

CGSPacket Packet(std::string_view fields) {
  CGSPacket packet;
  for (const std::string& field : CVector(fields)) packet.AddText(field);
  return packet;
}

class ClientLogTest : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(host_.Audit(), ""); }
  void AskForDetail() { host_.engine().Configure(sandbox::ParseJson(R"({"log_level": 5})")); }
  Lines Written() { return host_.transcript().Take(); }

  sandbox::Host host_;
  CHostEngine engine_{&host_.engine()};
  CClientLog log_{&engine_};
};

TEST_F(ClientLogTest, BlanksEveryPassword) {
  const std::pair<const char*, std::string> cases[] = {
      {"http://h/?password=s&a=1", "http://h/?password=&a=1"},
      {"http://h/?oldpassword=a&password=b", "http://h/?oldpassword=&password="},
      {"http://h/?password=&password=password=x&b", "http://h/?password=&password=&b"},
  };
  for (const auto& [url, logged] : cases) {
    log_.LogUrlAccess(url);
    EXPECT_EQ(Written(), Lines{Line(4, "Access vendrel/url: " + logged)});
  }
}

TEST_F(ClientLogTest, KeepsTheBreaksOfItsOwnWordsOnly) {
  log_.Write(4, {{"own\nwords: ", true}, {"outside\r\npassword=x"}, {", more", true}});
  log_.Write(4, "all\nfrom outside");
  EXPECT_EQ(Written(), (Lines{Line(4, "own\nwords: outside\\r\\npassword=, more"), Line(4, "all\\nfrom outside")}));
}

TEST_F(ClientLogTest, BlanksAPasswordThatOnlyTheJoiningOfTextsFromOutsideMakes) {
  // Each text alone holds no password, but a browser reads one in the line: "s3cret, " between "ann:" and "@".
  log_.Write(5, {{"TrackEvent: ", true}, {"http://ann:s3cret"}, {", ", true}, {"@x.test/"}, {", 0", true}});
  log_.WriteWithoutAllocating(5, {{"TrackEvent: ", true}, {"//ann:s3cret"}, {", ", true}, {"@x.test/"}});
  EXPECT_EQ(Written(), (Lines{Line(5, "TrackEvent: http://ann:@x.test/, 0"), Line(5, "TrackEvent: //ann:@x.test/")}));
}

TEST_F(ClientLogTest, AddsTheAddressAtTheDetailLevel) {
  AskForDetail();
  log_.LogUrlAccess("https://127.0.0.1/no-query");
  log_.LogUrlAccess("no-protocol?a");
  log_.LogUrlAccess("https://127.0.0.1/?a");
  log_.LogConnectAttempt("127.0.0.1:4700", ServerKind::LivePublisher);
  log_.LogConnectAttempt("127.0.0.1:x", static_cast<ServerKind>(9));
  EXPECT_EQ(Written(),
            (Lines{Line(4, "Access vendrel/url: no-protocol?a"), Line(4, "Access vendrel/url: https://127.0.0.1/?a"),
                   Line(5, "Access vendrel/url (IP:Port): 127.0.0.1:80"),
                   Line(4, "Client trying to connect to Live Publisher server: 127.0.0.1:4700"),
                   Line(5, "Client trying to connect to Live Publisher server (IP:Port): 127.0.0.1:4700"),
                   Line(4, "Client trying to connect to FE server: 127.0.0.1:x"),
                   Line(2, "Client unable to resolve: 127.0.0.1:x reason: Illegal port number")}));
}

TEST_F(ClientLogTest, LogsOnlyTheHeadOfTrafficAndOnlyInDetail) {
  const auto log_traffic = [](const CClientLog& log) {
    log.LogSend(Packet(""), "t");
    log.LogSend(Packet("2|secret"), "t");
    log.LogSend(Packet("8|a|b|secret"), "t");
    log.LogReceive(Packet("3|a|secret"), "");
    log.LogOpenapi("{}", "t", true);
    log.LogOpenapi("{}", "t", false);
  };
  log_traffic(log_);
  AskForDetail();
  log_traffic(CClientLog(nullptr));
  EXPECT_EQ(Written(), Lines{});

  log_traffic(log_);
  EXPECT_EQ(Written(), (Lines{Line(5, "(t) Client send: 2"), Line(5, "(t) Client send: 8 + a + b"),
                              Line(5, "(no server time available) Client recv: 3 + a"), Line(5, "(t) OpenAPI IN: {}"),
                              Line(5, "(t) OpenAPI OUT: {}")}));
}

TEST_F(ClientLogTest, LogsTheVersion) {
  host_.engine().Setting("clientversion_id") = 17;
  log_.LogClientVersion();
  EXPECT_EQ(Written(), Lines{Line(4, "Client version: 17 1.0.0")});
}

TEST_F(ClientLogTest, KeepsTheLatestConnectionErrors) {
  constexpr std::int64_t kNow = 1'700'000'000;
  const os::ScopedWallClock clock([] { return kNow; });
  for (int i = 1; i <= 8; ++i) log_.LogConnectionError(ConcatNumber("lost", i));
  EXPECT_TRUE(host_.transcript().Has(Line(5, "lost8, err=...")));
  EXPECT_EQ(host_.transcript().lines().back(), "engine.VarsChanged()");

  const IQMVar& history = host_.engine().Registry("connection_err");
  const std::string time = FormatLocalTime("%Y-%m-%d-%H:%M:%S", kNow) + ".000 ";
  ASSERT_EQ(history.GetChildCount(), 6);
  EXPECT_PRED2(sandbox::Matches, history.FindChildAt(0).GetString(), time + ";lost3;...");
  EXPECT_PRED2(sandbox::Matches, history.FindChildAt(5).GetString(), time + ";lost8;...");
}

}  // namespace
}  // namespace vendrel

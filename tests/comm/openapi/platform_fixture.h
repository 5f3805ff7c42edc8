#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "comm/openapi/platform_client.h"
#include "tests/comm/comm_fixture.h"

namespace vendrel::openapi {

/// The real platform client of window "S1" on a platform connection, behind the stand-in hub's library.
class PlatformFixture : public CommFixture {
 protected:
  using Fields = sandbox::Fields;
  using Packets = std::vector<Fields>;

  PlatformFixture() {
    hub_.connection_mode = ConnectionMode::Platform;
    game_.platform = &platform_;
    platform_.SetWindowId("S1");
    OpenSession();
  }

  /// A message's JSON text. The type is named without "com.qm.casino.", and `members` has no braces.
  static std::string Json(const std::string& type, const std::string& members = {}) {
    return R"({"_type":"com.qm.casino.)" + type + (members.empty() ? "\"" : "\"," + members) + "}";
  }

  /// Has the server send these packets and pumps the session. Returns the classic packets that reach the game.
  Packets Receive(const Packets& packets) {
    for (const Fields& packet : packets) hub_.OwnSession().QueuePacket(packet);
    Packets classic;
    while (const auto packet = game_.session->ReceivePacket()) classic.push_back(sandbox::FieldsOf(*packet));
    return classic;
  }

  /// Receive of one message, in an envelope with the ids that are not empty.
  Packets Deliver(const std::string& data, const std::string& correlation_id = {},
                  const std::string& subscription_id = {}) {
    std::string text = R"({"data":)" + data;
    if (!correlation_id.empty()) text += R"(,"correlationId":")" + correlation_id + "\"";
    if (!subscription_id.empty()) text += R"(,"subscriptionId":")" + subscription_id + "\"";
    return Receive({{"777777", "", text + "}"}});
  }

  /// Deliver under the first subscription that the client opened.
  void Notify(const std::string& data) { Deliver(data, {}, "client-S1-0"); }

  /// What was sent since the last call: of a platform message its class and its fields, of a classic packet its
  /// session and its fields.
  Lines Sent() {
    Lines lines;
    for (const sandbox::SentPacket& packet : std::exchange(hub_.sent_packets, {})) {
      lines.push_back(packet.session_id ? DescribeClassic(packet) : DescribeMessage(packet.fields.at(2)));
    }
    return lines;
  }

  CPlatform platform_{game_};

 private:
  static std::string DescribeClassic(const sandbox::SentPacket& packet) {
    std::string line = *packet.session_id + ":";
    for (const std::string& field : packet.fields) line += " " + field;
    return line;
  }

  static std::string DescribeMessage(const std::string& json) {
    const sandbox::Var envelope = sandbox::ParseJson(json);
    const IQMVar& data = envelope.FindChild("data");
    const std::string type = data.FindChild("_type").GetString();
    std::string line = type.substr(type.rfind('.') + 1);
    for (int i = 0; i < data.GetChildCount(); ++i) {
      const std::string key = data.GetChildName(i);
      if (key != "_type") line += " " + key + "=" + sandbox::ToJson(data.FindChild(key.c_str()));
    }
    return line;
  }
};

}  // namespace vendrel::openapi

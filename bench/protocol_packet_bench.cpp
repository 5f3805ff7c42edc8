/*
 * Times the way of a platform packet from CPlatform::OnPacket to a subscriber that receives a
 * typed balance message. The packets are built before the timed loop and delivered again in each
 * iteration.
 */
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "comm/openapi/envelope.h"
#include "comm/openapi/messages/balance.h"
#include "comm/openapi/platform_client.h"
#include "tests/support/balance_envelopes.h"
#include "tests/support/test_comm_owner.h"
#include "vendrel/packet.h"

namespace vendrel::bench {
namespace {

std::vector<CGSPacketIn> BalancePackets() {
  std::vector<CGSPacketIn> packets;
  for (const std::string& text : BalanceEnvelopes()) {
    packets.emplace_back().AddInt(openapi::kPlatformPacketId).AddText("").AddText(text);
  }
  return packets;
}

void PacketToSubscriber(benchmark::State& state) {
  sandbox::Host host;
  TestCommOwner game(host);
  openapi::CPlatform platform(game);
  std::size_t delivered = 0;
  platform.Subscribe(openapi::BalanceNotification::kTypeName, [&delivered](openapi::IIncoming& incoming) {
    // Counts only messages that arrive as the concrete type, so the check below also covers the
    // decoding.
    if (dynamic_cast<const openapi::BalanceNotification*>(&incoming.GetMessage())) ++delivered;
  });

  std::vector<CGSPacketIn> packets = BalancePackets();
  for ([[maybe_unused]] auto iteration : state) {
    delivered = 0;
    for (CGSPacketIn& packet : packets) platform.OnPacket(packet);
    // Relies on delivery within OnPacket itself; a notification handed over later would be missed
    // here.
    if (delivered != packets.size()) return state.SkipWithError("a notification did not reach the subscriber");
  }
}

BENCHMARK(PacketToSubscriber);

// Both benchmarks go through all of BalanceEnvelopes in one iteration, so their times compare
// directly. The divisor is measured in the JSON benchmark, and a filter must select both for this
// row to show a value.
const Figure kDelivery("Packet to typed message in a subscriber, share of jsoncpp's parse time",
                       TimeRatio("PacketToSubscriber", "ReadJson<Jsoncpp>"), AtMost(1));

}  // namespace
}  // namespace vendrel::bench

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/balance_envelopes.h"
#include "bench/figures.h"
#include "comm/openapi/catalogue.h"
#include "comm/openapi/envelope.h"
#include "comm/openapi/messages/balance.h"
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

void DecodePacket(benchmark::State& state) {
  const openapi::MarshallerRegistry registry = openapi::MakeCatalogueRegistry();
  const std::vector<CGSPacketIn> packets = BalancePackets();
  for ([[maybe_unused]] auto iteration : state) {
    for (const CGSPacketIn& packet : packets) {
      openapi::GenericMessageWrapper envelope;
      if (!ReadPlatformPacket(packet, envelope)) return state.SkipWithError("an envelope does not decode");
      const std::unique_ptr<openapi::CMessage> message = envelope.GetData().CreateMessage(registry);
      if (!dynamic_cast<const openapi::BalanceNotification*>(message.get())) {
        return state.SkipWithError("a payload does not decode");
      }
    }
  }
}

BENCHMARK(DecodePacket);

const Figure kDecode("Packet to typed message without dispatch, share of jsoncpp's parse time",
                     TimeRatio("DecodePacket", "ReadJson<Jsoncpp>"), AtMost(1));

}  // namespace
}  // namespace vendrel::bench

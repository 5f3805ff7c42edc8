#include "vendrel/packet.h"

#include <gtest/gtest.h>

#include "comm/packet_ids.h"

namespace vendrel {
namespace {

TEST(Packet, MissingFieldsReadAsNothing) {
  CGSPacketOut packet = MakePacket(PacketId::ContactUs);
  packet.AddText("x");
  EXPECT_EQ(GetPacketId(packet), PacketId::ContactUs);
  EXPECT_EQ(packet.GetSubId(), 0);
  EXPECT_EQ(packet.ToString(), "7124 + x");
  EXPECT_EQ(packet.GetField(-1), "");
  EXPECT_EQ(packet.GetField(2), "");

  packet.Clear();
  EXPECT_EQ(packet.GetId(), 0);
  EXPECT_EQ(packet.ToString(), "");
}

TEST(Packet, NumbersAreTheLeadingDigitsOfAField) {
  const std::pair<const char*, int> cases[] = {
      {" -12abc", -12},
      {"+7", 7},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"1.9", 1},
      {"99999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(CGSPacketOut().AddText(text).GetId(), number) << text;
}

TEST(Packet, IsReadOnlyAfterBeingCopiedForReading) {
  CGSPacketOut built;
  built.AddInt(12).AddText("a + b");
  std::string text = "old";
  built.ReadString(text);
  EXPECT_EQ(text, "");

  const auto copy = built.ToPacketIn();
  int id = 0;
  int past_the_end = 5;
  copy->ReadInt(id).ReadString(text).ReadInt(past_the_end).ReadInt(past_the_end);
  EXPECT_EQ(id, 12);
  EXPECT_EQ(text, "a + b");
  EXPECT_EQ(past_the_end, 0);
}

TEST(Packet, EachKindOfCopyTakesItsOwnShare) {
  CGSPacketIn source = *CGSPacketOut().AddText("first").AddText("second").ToPacketIn();
  source.hub_value = 3;
  source.source_session = "other";
  std::string skipped;
  source.ReadString(skipped);

  const auto describe = [](CGSPacketIn packet) {
    std::string next;
    packet.ReadString(next);
    return next + " " + std::to_string(packet.hub_value) + " " + packet.source_session;
  };
  CGSPacketIn assigned;
  assigned.source_session = "kept";
  assigned.Assign(source);
  EXPECT_EQ(describe(assigned), "second 0 kept");
  EXPECT_EQ(describe(CGSPacketIn().CopyFrom(source)), "second 3 other");
  EXPECT_EQ(describe(*source.Clone()), "first 3 other");
  EXPECT_EQ(describe(*source.ToPacketIn()), "first 0 ");
}

}  // namespace
}  // namespace vendrel

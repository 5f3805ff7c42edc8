/*
 * Checks that protocol messages survive the way between JSON, message objects, envelopes and
 * packets. A registry finds the marshaller for a type name; ParseMessageJson and MessageToJson use
 * it, and the fixture puts a Clone between the two so that copying is covered as well. Further
 * tests deal with ownership inside messages, with CAnything as a holder of one encoded message,
 * and with the envelope that carries such a holder in a packet. The last ones convert decimal
 * texts to cents and back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "comm/openapi/catalogue.h"
#include "comm/openapi/class_marshaller.h"
#include "comm/openapi/envelope.h"
#include "comm/openapi/json.h"
#include "comm/openapi/marshalling.h"
#include "comm/openapi/messages/balance.h"
#include "comm/openapi/messages/game.h"
#include "comm/openapi/messages/spain.h"
#include "tests/comm/openapi/catalogue_samples.h"
#include "vendrel/packet.h"

namespace vendrel::openapi {
namespace {

/// A message of any type name, which no registry knows.
class Unregistered : public ErrResponse {
 public:
  // The default name is in no registry, which is what the tests of refused messages need.
  explicit Unregistered(std::string_view type_name = "other.Error") : type_name_(type_name) {}
  std::string_view GetTypeName() const override { return type_name_; }
  std::unique_ptr<CMessage> Clone() const override { return std::make_unique<Unregistered>(*this); }

 private:
  // Only a view: the text has to outlive the message and its clones, as the literals passed in
  // these tests do.
  std::string_view type_name_;
};

/// Spells out "@", which stands for the usual start of a type name.
std::string Wire(std::string text) {
  while (text.find('@') != std::string::npos) text.replace(text.find('@'), 1, "com.qm.casino.platform.");
  // The inserted text holds no "@", so each round removes one and the loop ends.
  // "@game.CheatRequest" becomes "com.qm.casino.platform.game.CheatRequest".
  return text;
}

class ProtocolMessageTest : public testing::Test {
 protected:
  std::string ToJson(const CMessage& message) const { return MessageToJson(message, registry_); }

  std::string Rewrite(const std::string& json) const {
    // Null stands for any failure to decode, which Rewrite reports as "undecodable" so that it
    // shows up in a comparison.
    const std::unique_ptr<CMessage> message = ParseMessageJson(json, registry_);
    return message ? ToJson(*message->Clone()) : "undecodable";
  }

  // Built anew for each test, as the test framework creates a fixture object per test.
  const MarshallerRegistry registry_ = MakeCatalogueRegistry();
};

TEST_F(ProtocolMessageTest, EveryClassTravelsWithAllItsFields) {
  std::set<std::string_view> seen;
  // Samples are split at white space, so a sample cannot contain a blank, not even within a text.
  std::istringstream samples(kCatalogueSamples);
  for (std::string sample; samples >> sample;) {
    const std::unique_ptr<CMessage> message = ParseMessageJson(sample, registry_);
    ASSERT_TRUE(message) << sample;
    // Compares bytes, so a sample has to be in the writer's own form: compact, with sorted names.
    EXPECT_EQ(ToJson(*message->Clone()), sample);
    // The views stay in the set after the message is gone, so type names must not live inside the
    // message.
    seen.insert(message->GetTypeName());
  }
  EXPECT_EQ(seen.size(), 131u);
  // What was seen is registered, so equal sizes mean that each registered class has a sample. A
  // new class needs a sample here and a higher count above.
  EXPECT_EQ(registry_.size(), seen.size());
}

TEST_F(ProtocolMessageTest, NestedMessagesKeepTheirClass) {
  // A nested message names its type only when it differs from the class the field declares, so {}
  // in a balance list is a plain BalanceData. An empty list, an absent one and a null are three
  // different things and must stay so.
  for (
      const char* text : {
          R"({"_type":"@balance.BalanceNotification",)"
          R"("balance":[{"_type":"@balance.FreespinBalanceData","amount":3},{}]})",
          R"({"_type":"@balance.BalanceNotification","balance":[]})",
          R"({"_type":"@balance.BalanceNotification"})",
          R"({"_type":"@limits.GameLimits","gameLimits":[{"_type":"@limits.legacy.LegacyGameLimits","limitsId":"a"}]})",
          R"({"_type":"@game.GameCommand","error":{"_type":"@responsiblegaming.RealityCheckError","action":"logout",)"
          R"("realityCheckDialog":{"dialogData":{"_type":"@responsiblegaming.RealityCheckDialog"}}},"gameData":null})",
          R"({"_type":"@playermessage.CustomImageAndButtonsDialogData","buttons":[)"
          R"({"action":{"_type":"@playermessage.DialogButtonActionOpenGame","gameCode":"ro"}},)"
          R"({"action":{"_type":"@playermessage.DialogButtonActionOpenUrl","height":5}},)"
          R"({"action":{"_type":"@playermessage.DialogButtonActionOpenVendrel","page":"p"}}]})",
          R"({"_type":"@bonus.GetAllBonusesResponse","bonuses":[{"_type":"@bonus.VennabrixBonusData",)"
          R"("balance":{"_type":"@balance.VennabrixBalanceData","vennabrixsCount":2}}]})",
      }) {
    // Each text is its own expected result.
    EXPECT_EQ(Rewrite(Wire(text)), Wire(text));
  }
}

TEST_F(ProtocolMessageTest, DecodingConvertsNumbersAndDropsWhatIsNotDeclared) {
  // An amount keeps its low 32 bits, so 2^32 + 1 gives 1, while a ropDate is cut towards zero and
  // stops at the 64-bit limit. An empty type name means the declared class. The "5" in the last
  // case does no harm, because plain BalanceData declares no amount and drops it unread.
  const std::pair<const char*, const char*> kCases[] = {
      {R"({"_type":"@balance.FreespinBalanceData","amount":4294967297,"other":1})",
       R"({"_type":"@balance.FreespinBalanceData","amount":1})"},
      {R"({"_type":"@italy.ItalyTableData","ropDate":1.9})", R"({"_type":"@italy.ItalyTableData","ropDate":1})"},
      {R"({"_type":"@italy.ItalyTableData","ropDate":1e300})",
       R"({"_type":"@italy.ItalyTableData","ropDate":9223372036854775807})"},
      {R"({"_type":"@spain.SelfExcludeRequest","selfExclusionPeriod":{"_type":"","value":30}})",
       R"({"_type":"@spain.SelfExcludeRequest","selfExclusionPeriod":{"value":30}})"},
      {R"({"_type":"@balance.BalanceNotification","balance":[{"amount":"5"},{"_type":"@balance.BalanceData"}]})",
       R"({"_type":"@balance.BalanceNotification","balance":[{},{}]})"},
  };
  for (const auto& [text, expected] : kCases) EXPECT_EQ(Rewrite(Wire(text)), Wire(expected));
}

TEST_F(ProtocolMessageTest, OneWrongValueFailsTheWholeMessage) {
  // Conversion has limits: an amount refuses even 5.0, though ropDate takes doubles, and neither a
  // number nor a flag is read from the wrong kind. A bad element fails its list and thereby the
  // message around it, and so does a type name that is unknown or does not fit the field. Without
  // a type name at the top there is no class to create.
  for (const char* text : {
           R"({"_type":"@game.CheatRequest","cheat":null})",
           R"({"_type":"@balance.FreespinBalanceData","amount":5.0})",
           R"({"_type":"@balance.MonetaryBalanceData","amount":12.5})",
           R"({"_type":"@game.OpenGameWindowResponse","brokenGame":1})",
           R"({"_type":"com.qm.casino.common.TimeInterval","value":"30"})",
           R"({"_type":"@italy.ItalyTableData","ropDate":"1"})",
           R"({"_type":"@game.LowBalanceError","action":1})",
           R"({"_type":"@game.StringGameCommand","parameters":["a",1]})",
           R"({"_type":"@game.StringGameCommand","parameters":"a"})",
           R"({"_type":"@limits.legacy.LegacyGameLimits","coinSizes":[1]})",
           R"({"_type":"@game.GameCommand","error":"text"})",
           R"({"_type":"@game.GameCommand","error":{"_type":"@game.StringGameCommand"}})",
           R"({"_type":"@balance.BalanceNotification","balance":{}})",
           R"({"_type":"@balance.BalanceNotification","balance":[{},5]})",
           R"({"_type":"@balance.BalanceNotification","balance":[{"_type":"@balance.Unknown"}]})",
           R"({"_type":"@jackpot.JackpotUpdateNotification","coinTickers":[{"_type":"@jackpot.JackpotTicker"}]})",
           R"({"_type":"qm.openapi.core.GenericMessageWrapper"})",
           "{}",
           "[]",
           "{",
       }) {
    EXPECT_FALSE(ParseMessageJson(Wire(text), registry_)) << text;
  }
}

TEST_F(ProtocolMessageTest, CopiesAreDeepAndNeverSlice) {
  GameCommand command;
  // Reading an unset error gives the shared default instance and creates nothing.
  EXPECT_EQ(&command.GetError(), &ErrResponse::DefaultInstance());
  command.SetError(LowBalanceError());
  // The source is the very object being replaced, so it has to be cloned before the old one is
  // freed.
  command.SetError(command.GetError());

  GameCommand copy;
  // Assign replaces the whole message, so this id must be gone from the JSON below.
  copy.SetWindowId("S1");
  copy.Assign(command);
  // The field is declared as ErrResponse but holds a LowBalanceError, whose type the copy has to
  // keep.
  copy.MutableError()->SetAction("closeGame");
  EXPECT_EQ(ToJson(copy),
            Wire(R"({"_type":"@game.GameCommand","error":{"_type":"@game.LowBalanceError","action":"closeGame"}})"));
  // The change to the copy must not show in the message it came from.
  EXPECT_FALSE(CloneAs(command.GetError())->HasAction());
  copy.ClearError();
  EXPECT_FALSE(copy.HasError());
}

TEST_F(ProtocolMessageTest, ANullListElementStandsForTheDefaultInstance) {
  BalanceNotification notification;
  MessageList<BalanceData>& list = *notification.MutableBalance();
  list.Add(FreespinBalanceData());
  list.Add(nullptr);
  list.Add(MonetaryBalanceData());
  // Takes out the first element, which leaves the null one in front.
  list.Erase(0, 1);
  // Iterating never yields a null reference: the null element reads as the default instance, and
  // is written below as {}.
  EXPECT_EQ(&*list.begin(), &BalanceData::DefaultInstance());
  EXPECT_EQ(
      ToJson(*notification.Clone()),
      Wire(R"({"_type":"@balance.BalanceNotification","balance":[{},{"_type":"@balance.MonetaryBalanceData"}]})"));
}

TEST_F(ProtocolMessageTest, AnUnregisteredClassIsNotWritten) {
  GameCommand command;
  command.SetError(Unregistered());
  // One nested message that cannot be written empties the whole result, so no JSON with a gap is
  // sent.
  EXPECT_EQ(ToJson(command), "");

  CAnything holder;
  ASSERT_TRUE(holder.SetMessage(SystemError(), registry_));
  // The refused message leaves the holder as it was, still with SystemError.
  EXPECT_FALSE(holder.SetMessage(Unregistered(), registry_));
  EXPECT_EQ(holder.GetTypeName(), SystemError::kTypeName);
}

TEST_F(ProtocolMessageTest, AHolderFillsOnlyAMessageOfItsClass) {
  CheatRequest request;
  request.SetCheat("win");
  CAnything holder;
  // With a marshaller given directly, only the fields are written and no type name.
  ASSERT_TRUE(holder.MarshalWith(request, CheatRequestMarshaller::Instance()));
  EXPECT_EQ(WriteProtocolJson(holder.GetVar()), R"({"cheat":"win"})");

  CheatRequest filled;
  // Set beforehand to show that filling starts from a cleared message: the holder has no window
  // id, so none may remain.
  filled.SetWindowId("S1");
  // The holder names no type here, so the class of the target decides.
  ASSERT_TRUE(holder.UnmarshalInto(filled, registry_));
  EXPECT_EQ(filled.GetCheat(), "win");
  EXPECT_FALSE(filled.HasWindowId());
  // The marshaller has to fit the target's class, or nothing is read.
  EXPECT_FALSE(holder.UnmarshalWith(filled, ErrResponseMarshaller::Instance()));

  ASSERT_TRUE(holder.SetMessage(SystemError(), registry_));
  // Now the holder does name a type, and it is not the target's. Both ways refuse, and "win" is
  // still there afterwards.
  EXPECT_FALSE(holder.UnmarshalInto(filled, registry_));
  EXPECT_FALSE(holder.UnmarshalWith(filled, CheatRequestMarshaller::Instance()));
  EXPECT_EQ(filled.GetCheat(), "win");
}

TEST_F(ProtocolMessageTest, AnEnvelopeTravelsInAPacket) {
  SetSessionLimitsRequest request;
  request.SetWindowId("S1");
  // The first call creates the limit and the second returns the same object, so both fields end up
  // in one.
  request.MutableDurationLimit()->SetValue(90);
  request.MutableDurationLimit()->SetTimeUnit("MINUTES");
  // Amounts travel as decimal text, so 1234 cents become "12.34" and not a JSON number.
  SetBigDecimalFromCents(*request.MutableLossLimit(), 1234);
  // Being set is tracked apart from the value: this false is written, while fields that were not
  // set are left out.
  request.SetSelfExclusionLimitEnabled(false);
  GenericMessageWrapper envelope;
  // An envelope without any field is written as null, not as {}.
  EXPECT_EQ(WrapperToJson(envelope), "null");
  envelope.SetQualifier(QualifierFromTypeName(request));
  envelope.SetCorrelationId("client-S1-0");
  ASSERT_TRUE(envelope.MutableData()->SetMessage(request, registry_));

  const CGSPacketOut packet = BuildPlatformPacket(envelope);
  // The packet has three fields: the packet id, an empty one and the JSON, which GetField(2) reads
  // below.
  EXPECT_EQ(packet.ToString(),
            R"(777777 +  + {"correlationId":"client-S1-0","data":{)"
            R"("_type":"com.qm.casino.platform.spain.SetSessionLimitsRequest",)"
            R"("durationLimit":{"timeUnit":"MINUTES","value":90},"lossLimit":"12.34",)"
            R"("selfExclusionLimitEnabled":false,"windowId":"S1"},"qualifier":"com.qm.casino.platform"})");

  GenericMessageWrapper received;
  // Reading has to clear the envelope first. A leftover context id would make the comparison with
  // the packet's JSON fail.
  received.SetContextId("stale");
  ASSERT_TRUE(ReadPlatformPacket(packet, received));
  EXPECT_EQ(WrapperToJson(received), packet.GetField(2));
  EXPECT_EQ(ToJson(*received.GetData().CreateMessage(registry_)), ToJson(request));
}

TEST(ProtocolEnvelopeTest, WhichPacketsDecode) {
  // The id is read leniently, so blanks before it and letters after it do not matter. A bare 5 is
  // valid JSON without any known field and gives an empty envelope, but a known field of the wrong
  // kind or an empty text fails.
  const struct {
    const char* id;
    const char* json;
    const char* expected;
  } kCases[] = {
      {" 777777x", R"({"data":"text","extra":1})", R"({"data":"text"})"},
      {"777777", R"({"data":null})", R"({"data":null})"},
      {"777777", "5", "null"},
      {"777777", R"({"correlationId":5})", "undecodable"},
      {"777777", "", "undecodable"},
      {"2", "{}", "undecodable"},
  };
  for (const auto& [id, json, expected] : kCases) {
    CGSPacketIn packet;
    // The middle field may hold anything, as reading skips it.
    packet.AddText(id).AddText("ignored").AddText(json);
    GenericMessageWrapper envelope;
    EXPECT_EQ(ReadPlatformPacket(packet, envelope) ? WrapperToJson(envelope) : "undecodable", expected) << json;
  }
}

TEST(ProtocolEnvelopeTest, TheQualifierFollowsTheTypeName) {
  // Names under "common" share the platform's qualifier, and "multidomain" is cut back to its
  // domain however deep the name goes. Others get a slash for their last dot. "casinos" shows that
  // a prefix has to match up to a dot.
  const std::pair<const char*, const char*> kCases[] = {
      {"com.qm.casino.common.AckResponse", "com.qm.casino.platform"},
      {"com.qm.casino.personalization.X", "com.qm.casino.personalization"},
      {"com.qm.casino.multidomain.a.X", "com.qm.casino.multidomain"},
      {"com.qm.casinos.X", "com.qm.casinos/X"},
      {"X", "X"},
  };
  for (const auto& [type_name, qualifier] : kCases)
    EXPECT_EQ(QualifierFromTypeName(Unregistered(type_name)), qualifier);
}

TEST(BigDecimalTest, AmountsConvertExactlyBothWays) {
  // Binary floating point would go wrong here: 0.29 * 100 comes out just below 29 and would be cut
  // to 28, and a double has too few digits for the two limits. "-0.07" checks that the sign
  // survives a whole part of 0.
  const std::pair<const char*, std::int64_t> kCases[] = {
      {"0.00", 0},
      {"0.05", 5},
      {"-0.07", -7},
      {"0.29", 29},
      {"20000000.15", 2000000015},
      {"92233720368547758.07", INT64_MAX},
      {"-1.00", -100},
      {"-92233720368547758.08", INT64_MIN},
  };
  for (const auto& [text, cents] : kCases) {
    EXPECT_EQ(BigDecimalToCents(CBigDecimal(text)), cents) << text;
    CBigDecimal written;
    // The way back gives exactly two decimals, so the texts in the table must have that form.
    SetBigDecimalFromCents(written, cents);
    EXPECT_EQ(written.Get(), text);
  }
}

TEST(BigDecimalTest, OtherTextsAreFlooredOrGiveZero) {
  // Further decimals are rounded down, not towards zero: -0.001 gives -1 cent and 12.345 gives
  // 1234. Reading stops at the first character that does not fit, so "5abc" counts as 5. A result
  // outside 64 bits gives 0 and does not saturate: the last text is one cent above the maximum.
  const std::pair<const char*, std::int64_t> kCases[] = {
      {"-1.5", -150}, {"+7", 700},    {".5", 50},    {"12.345", 1234},
      {"0.290", 29},  {"-0.001", -1}, {" 0.29", 29}, {"5abc", 500},
      {"1e2", 10000}, {"", 0},        {"-", 0},      {"abc", 0},
      {"nan", 0},     {"1e300", 0},   {"-1e308", 0}, {"92233720368547758.08", 0},
  };
  for (const auto& [text, cents] : kCases) EXPECT_EQ(BigDecimalToCents(CBigDecimal(text)), cents) << text;
}

}  // namespace
}  // namespace vendrel::openapi

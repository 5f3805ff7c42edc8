/*
 * Builds the scenario steps that queue traffic for the module's sessions and that check what the
 * module did with the hub. Incoming packets, flags and lobby events go into the hub's state, where
 * the module meets them through the hub. Answers are built from the hub's record of sent packets,
 * while expected platform messages are looked up in the player's transcript of effects. Both ways
 * meet in EnvelopeOf, which gets the JSON envelope out of a packet's fields.
 */
#include "sandbox/player/hub_extension.h"
#include "sandbox/player/steps.h"

namespace vendrel::sandbox {
namespace {

constexpr char kPlatformPacketId[] = "777777";

// Takes all the arguments that are left, so a step has to read its other arguments first. The loop
// reads before it tests, so at least one field is asked for.
Fields TakeFields(Arguments& arguments) {
  Fields fields;
  do {
    fields.push_back(arguments.Text());
  } while (!arguments.AtEnd());
  return fields;
}

/// The envelope that a packet carries; null when it carries none.
Var EnvelopeOf(const Fields& fields) {
  // The envelope is the third field of a packet whose first field is the platform's id; the second
  // is not looked at.
  if (fields.size() < 3 || fields[0] != kPlatformPacketId) return {};
  try {
    return ParseJson(fields[2]);
  } catch (const Error&) {
    return {};  // A movie's text goes out unparsed.
  }
}

/// The envelope that a line of the transcript shows being sent to the platform; null for any other line.
Var EnvelopeOf(std::string_view effect) {
  constexpr std::string_view kStart = "hub.SendPacket(null, ";
  // The null is part of the match, so a send with anything else as its first argument does not
  // count.
  if (!effect.starts_with(kStart)) return {};
  effect.remove_prefix(kStart.size());
  const Var list = TakeJson(effect);
  // Puts the line's fields back into a packet's layout, so that the other overload decides; the
  // middle field may be empty, as it is ignored there.
  return EnvelopeOf(Fields{list.FindChildAt(0).GetString(), "", list.FindChildAt(2).GetString()});
}

void RaiseFlags(Player& player, Arguments& arguments) {
  for (const std::string& name : TakeFields(arguments)) OwnSessionOf(player).flags.insert(name);
}

void LowerFlags(Player& player, Arguments& arguments) {
  for (const std::string& name : TakeFields(arguments)) OwnSessionOf(player).flags.erase(name);
}

void QueuePacket(Player& player, Arguments& arguments) {
  OwnSessionOf(player).QueuePacket(TakeFields(arguments));
}

void QueuePacketFor(Player& player, Arguments& arguments) {
  HubSession& session = HubOf(player).Session(arguments.Text());
  session.QueuePacket(TakeFields(arguments));
}

void QueuePendingPacket(Player& player, Arguments& arguments) {
  OwnSessionOf(player).QueuePendingPacket(TakeFields(arguments));
}

void QueueEnvelope(Player& player, Arguments& arguments) {
  // The envelope goes out as the script wrote it, without being parsed here.
  OwnSessionOf(player).QueuePacket({kPlatformPacketId, "", arguments.Verbatim()});
}

/// Queues a message under the id `key` of the latest request of a class.
void QueueAnswer(Player& player, Arguments& arguments, const char* key) {
  const std::string type = arguments.Text();
  const std::vector<SentPacket>& sent = HubOf(player).sent_packets;
  // Searches from the newest packet back, so that of several requests of one class the latest is
  // answered.
  for (auto packet = sent.rbegin(); packet != sent.rend(); ++packet) {
    const Var request = EnvelopeOf(packet->fields);
    // The dot in front lets a class be named by its last part: "Login" fits "Login" and
    // "game.Login", but not "ReLogin".
    const std::string name = '.' + std::string(request.FindChild("data").FindChild("_type").GetString());
    if (!name.ends_with('.' + type) || !request.HasChild(key)) continue;
    // Kept as JSON, so that a number stays a number and a text keeps its quotes: an id of 7 gives
    // {"correlationId":7,"data":...}.
    const std::string id = ToJson(request.FindChild(key));
    OwnSessionOf(player).QueuePacket(
        {kPlatformPacketId, "", "{" + Quote(key) + ':' + id + R"(,"data":)" + arguments.Verbatim() + '}'});
    return;
  }
  throw Error("the module has sent no " + type + " with a " + key);
}

void NotifyLobbyListeners(Player& player, Arguments& arguments) {
  // The arguments of a call are evaluated in no fixed order, so the slot is read in a statement of
  // its own before the optional node.
  const int slot = arguments.Int();
  HubOf(player).lobby.Notify(slot, arguments.TextOr(""));
}

void ExpectEnvelope(Player& player, Arguments& arguments) {
  const Var expected = arguments.Value();
  const auto effects = player.effects();
  std::string actual;
  // Starts after the message that the last successful expectation found. With A, B and C sent,
  // expecting B and then C succeeds, but expecting B and then A fails, as A has been passed over.
  for (std::size_t i = player.effects_passed(); i < effects.size(); ++i) {
    const Var envelope = EnvelopeOf(effects[i]);
    if (envelope.IsNull()) continue;
    if (Fits(envelope, expected)) {
      // The index counts from the start of effects(), and RunStep sets it back to 0 for each step
      // that is not an expectation.
      player.effects_passed() = i + 1;
      return;
    }
    actual += (actual.empty() ? "" : "\n            ") + ToJson(envelope);
  }
  throw Error("platform messages differ\n  expected: " + ToJson(expected) +
              "\n  actual:   " + (actual.empty() ? "no further message" : actual));
}

void ExpectBalance(Player& player, Arguments& arguments) {
  const Balance& balance = TakeBalance(player, arguments, 1);
  ExpectFits("the balance", Var(balance.amount), arguments.Number());
}

void ExpectSubBalance(Player& player, Arguments& arguments) {
  const Balance& balance = TakeBalance(player, arguments, 2);
  const std::string part = arguments.Text();
  // Looks the part up without creating it, so that the check leaves the balance as it was; a
  // missing part counts as 0.
  const std::int64_t* amount = FindEntry(balance.parts, part);
  ExpectFits("the sub-balance " + Quote(part), Var(amount ? *amount : 0), arguments.Number());
}

void ExpectSession(Player& player, Arguments& arguments) {
  const HubSession& session = TakeSession(player, arguments);
  ExpectFits("the session " + Quote(session.id()), session.values, arguments.Value());
}

void ExpectHubValue(Player& player, Arguments& arguments) {
  const std::string name = arguments.Text();
  // A value that the hub does not have is compared as null, which keeps it apart from an empty
  // text.
  const std::string* text = FindEntry(HubOf(player).values, name);
  ExpectFits("the hub value " + Quote(name), text ? Var(*text) : Var(), arguments.Text());
}

void ExpectCalls(Player& player, Arguments& arguments) {
  const std::string operation = arguments.Text();
  ExpectFits("the number of calls of " + operation, Var(HubOf(player).calls.Count(operation)), arguments.Int());
}

}  // namespace

std::span<const Step> HubTrafficSteps() {
  // The span returned below refers to this array, so it has to be static.
  static const Step kSteps[] = {
      {"flag", "NAME...", RaiseFlags},
      {"lower-flag", "NAME...", LowerFlags},
      {"packet", "FIELD...", QueuePacket},
      {"packet-for", "SESSION FIELD...", QueuePacketFor},
      {"pending-packet", "FIELD...", QueuePendingPacket},
      {"platform", "ENVELOPE", QueueEnvelope},
      {"reply", "CLASS MESSAGE", [](Player& player, Arguments& rest) { QueueAnswer(player, rest, "correlationId"); }},
      {"notify", "CLASS MESSAGE", [](Player& player, Arguments& rest) { QueueAnswer(player, rest, "subscriptionId"); }},
      {"lobby-event", "SLOT [NODE]", NotifyLobbyListeners},
      {"expect-platform", "ENVELOPE", ExpectEnvelope},
      {"expect-balance", "[NAME] AMOUNT", ExpectBalance},
      {"expect-sub-balance", "[NAME] PART AMOUNT", ExpectSubBalance},
      {"expect-session", "[ID] VALUES", ExpectSession},
      {"expect-hub-value", "NAME TEXT", ExpectHubValue},
      {"expect-hub-calls", "OPERATION COUNT", ExpectCalls},
  };
  return kSteps;
}

}  // namespace vendrel::sandbox

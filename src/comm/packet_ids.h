#pragma once

#include "vendrel/packet.h"

namespace vendrel {

/// The ids of the classic game-server packets that the module sends or handles. A packet may carry any other number.
/// The platform protocol's own id is openapi::kPlatformPacketId.
enum class PacketId : int {
  Chat = 2,               ///< Both ways: a chat line.
  StringGameCommand = 8,  ///< Heads a classic packet that travels inside a platform game command.
  WrappedLogin = 9,       ///< A login whose own id is field 6.
  ServerText = 12,        ///< In: a text for a message box.
  GameLogin = 18,         ///< In: the game may start; also the request code that resumes a broken game.
  Packet199 = 199,        ///< In: passed to a hook of the game; the module gives it no meaning.

  // Remote control. These arrive as the session's pending packets.
  RemoteClick = 1003,
  RemoteReport = 1004,
  RemoteScript = 1005,
  RemoteMove = 1008,
  RemoteSetText = 1009,
  RemoteResize = 1010,
  RemoteShutdown = 1012,

  PlayerLocation = 3042,      ///< Out: the player has entered or left a location.
  ContactUs = 7124,           ///< Both ways: which contact channel to open.
  InvalidPacket = 10015,      ///< Out: the report of an unreadable packet.
  SettleReserve = 11010,      ///< In: the round's stakes are booked.
  BrokenGame = 11030,         ///< In: the player has an unfinished game.
  TableSession = 11031,       ///< In: the codes of a regulated table session.
  TableMoneyBrought = 11034,  ///< In: the answer to bringing money to the table.
  SessionError = 11667,       ///< In: the session met an error.
  CloseText = 12033,          ///< In: a text to show when the module closes.
  PanicButton = 13203,        ///< Out: the player asks to be blocked.
  BalanceMode = 13553,        ///< Out: the money mode that the session plays with.
  IssueCatalogue = 30192,     ///< In: the topics under which an issue can be reported.

  // Logins and a logout that stay classic on a platform connection too.
  ClassicLogin = 30100,
  ClassicLogout = 30101,
  SecondClassicLogin = 30170,
};

/// The packet's id, for a switch or a table.
inline PacketId GetPacketId(const CGSPacket& packet) {
  return static_cast<PacketId>(packet.GetId());
}

/// A packet that holds only its id so far.
inline CGSPacketOut MakePacket(PacketId id) {
  CGSPacketOut packet;
  packet.AddInt(static_cast<int>(id));
  return packet;
}

}  // namespace vendrel

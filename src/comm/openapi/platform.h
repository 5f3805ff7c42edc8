#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "comm/openapi/message.h"

namespace vendrel {
class CGSPacket;
class CGSPacketIn;
class CQMVar;
class ICommOwner;
}  // namespace vendrel

namespace vendrel::openapi {

inline namespace qm_openapi_core {
class GenericMessageWrapper;
}
inline namespace com_qm_casino_platform_playermessage {
class PlayerDialogNotification;
}

class IPlatform;

/// One incoming message, as every handler of it sees it. Valid only during the handler's call; clone what is needed
/// later. A payload is decoded when it is first asked for, and one that does not decode is a message without a name.
class IIncoming {
 public:
  /// The owner of the platform client.
  virtual ICommOwner& GetGame() = 0;
  /// The client that dispatched the message.
  virtual IPlatform& GetPlatform() = 0;
  /// The envelope as it was received.
  virtual const GenericMessageWrapper& GetWrapper() = 0;
  /// The payload.
  virtual const CMessage& GetMessage() = 0;
  /// The "gameData" of a payload that is a GameCommand.
  virtual const CMessage& GetGameData() = 0;
  /// The payload of a linked envelope. Dispatched messages have none.
  virtual const CMessage& GetLinkedMessage() = 0;
  /// An object attached to the message, or null. Dispatched messages have none.
  virtual const CMessage* GetAttachment() = 0;
  virtual ~IIncoming() = default;
};

/// Takes a reply, a notification or a message of a subscribed type. An earlier handler may have closed the module.
using PlatformHandler = std::function<void(IIncoming& incoming)>;
/// Takes the {"messageid", "message"} of a dialog that the client does not show itself.
using DialogHandler = std::function<void(const CQMVar& dialog)>;
/// Takes the answer to a login, as a classic packet.
using LoginReplyHandler = std::function<void(CGSPacketIn& reply)>;
using FreeSpinsListener = std::function<void(int count, int second)>;
using TableFreeSpinsListener = std::function<void(int count)>;

/// The type name under which a subscriber gets every message.
inline constexpr std::string_view kEveryMessage = "*";
/// The name under which a dialog handler gets the notices of jackpot wins.
inline constexpr std::string_view kJackpotWinDialog = "jp_win_notification";
/// The code of the general error text: what callers of IPlatform::HandleError pass as the default.
inline constexpr int kSystemErrorCode = 6;

/// What became of a classic packet that was offered to the platform client.
enum class GameCommandResult {
  NotTaken,  ///< It is to be sent as a classic packet.
  Sent,
  Refused,  ///< It travelled as a game command, and the hub did not accept that. It must not be sent again.
};

/// The module's endpoint of the platform protocol. Host thread only. Handlers run inside Dispatch, may call anything
/// here, and are kept for as long as the client lives unless said otherwise. Without hub services nothing is sent.
class IPlatform {
 public:
  virtual ~IPlatform() = default;

  /// Sets the "windowId" of later requests, which is also part of their correlation ids.
  virtual void SetWindowId(const std::string& id) = 0;
  /// The owner given to the constructor.
  virtual ICommOwner& GetGame() = 0;
  /// Every message class that can travel.
  virtual const MarshallerRegistry& GetMarshallers() = 0;
  /// "client-", the window id, "-" and a number that counts up from 0.
  virtual std::string NewCorrelationId() = 0;

  /// Sends a message as the "gameData" of a GameCommand.
  virtual void SendGameCommand(const CMessage& game_data, PlatformHandler on_response = {}) = 0;
  /// Sends a request; `on_response` gets the one reply, which may be an error. An empty qualifier is derived from the
  /// type name. A message of an unregistered class is dropped.
  virtual void Send(const CMessage& message, PlatformHandler on_response = {}, const std::string& qualifier = {}) = 0;
  /// Send of a request that opens a subscription, whose notifications go to `on_notification`.
  virtual void SendSubscribe(const CMessage& request, PlatformHandler on_notification,
                             PlatformHandler on_response = {}) = 0;

  /// Adds a handler for every incoming message of a type, or of kEveryMessage.
  virtual void Subscribe(std::string_view type_name, PlatformHandler handler) = 0;
  /// Adds a handler for every GameCommand whose "gameData" is of a type.
  virtual void SubscribeGameData(std::string_view type_name, PlatformHandler handler) = 0;
  /// Adds a handler for the dialogs of a name; see kJackpotWinDialog.
  virtual void AddDialogHandler(std::string_view name, DialogHandler handler) = 0;

  /// Hands a message to its reply handler, its subscription's handler, the subscribers of its type and those of every
  /// message, in that order.
  virtual void Dispatch(const GenericMessageWrapper& envelope) = 0;
  /// Dispatches a platform packet and answers true. False when the caller is to handle the packet as a classic one: it
  /// was no readable platform packet, or has been replaced by the classic packet that it carried.
  virtual bool OnPacket(CGSPacketIn& packet) = 0;
  /// Drops every reply handler and every subscription's handler.
  virtual void CancelPending() = 0;

  /// Shows an error and carries out its action, which may close the module. `default_code` names the error text for an
  /// error that chooses none. False when there was nothing to show or to pass on.
  virtual bool HandleError(const CMessage& error, int default_code) = 0;
  /// HandleError of the error that came with the last game command. Does nothing on a classic connection.
  virtual void HandleGameCommandError(bool close_game) = 0;
  /// Shows a dialog or schedules it. False when it did neither.
  virtual bool ShowPlayerDialog(const PlayerDialogNotification& dialog) = 0;

  /// Logs a game in, on either protocol. `on_login_reply` is called only for a login through the platform.
  virtual void OpenGameWindow(const CGSPacket& login_packet, LoginReplyHandler on_login_reply) = 0;
  /// Logs the game out; on a classic connection with a packet of that id. Always true.
  virtual bool CloseGameWindow(int close_packet_id) = 0;
  /// Sends a session's classic packet inside a game command, when the connection and the session call for that.
  virtual GameCommandResult SendPacketAsGameCommand(const CGSPacket& packet, const std::string& session_id) = 0;
  /// Sends a tester's cheat command, on either protocol.
  virtual void SendCheat(const std::string& cheat) = 0;

  /// Has the platform's balance reports written into the hub. Each call opens one more subscription; on a classic
  /// connection, none.
  virtual void SubscribeBalance() = 0;
  /// Has the platform's dialogs for this window shown, under the same rules.
  virtual void SubscribePlayerDialogs() = 0;
  /// Has OnPacket turn string game commands back into classic packets.
  virtual void SubscribeStringGameCommands() = 0;
  /// Does nothing.
  virtual void ReservedHook() = 0;

  /// Adds a listener for the free-spin counts of a session without a table balance.
  virtual void AddFreeSpinsListener(FreeSpinsListener listener) = 0;
  /// Adds a listener for the free-spin counts of a session with one.
  virtual void AddTableFreeSpinsListener(TableFreeSpinsListener listener) = 0;
  /// Calls the listeners of AddFreeSpinsListener.
  virtual void NotifyFreeSpinsListeners(int count, int second) = 0;

  /// Starts the game engine again, with the login that OpenGameWindow kept; with an empty one when it kept none.
  virtual void ResendInitGameEngine() = 0;
};

}  // namespace vendrel::openapi

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "comm/openapi/handler_list.h"
#include "comm/openapi/platform.h"
#include "core/lock.h"
#include "vendrel/packet.h"

namespace vendrel::openapi {

inline namespace com_qm_casino_platform_game {
class GameCommand;
}

/// The platform client. Its operations are described at IPlatform, and their bodies lie in the platform_*.cpp files, by
/// topic. It calls the hub without the hub lock, and holds no lock of its own while a handler runs.
class CPlatform final : public IPlatform {
 public:
  /// Only keeps the owner, which may still be under construction and must outlive the client.
  explicit CPlatform(ICommOwner& owner);
  CPlatform(const CPlatform&) = delete;
  CPlatform& operator=(const CPlatform&) = delete;
  /// Sends nothing and calls no handler.
  ~CPlatform() override;

  // State and sending: platform_client.cpp.
  void SetWindowId(const std::string& id) override { window_id_ = id; }
  ICommOwner& GetGame() override { return owner_; }
  const MarshallerRegistry& GetMarshallers() override { return marshallers_; }
  std::string NewCorrelationId() override;
  void Send(const CMessage& message, PlatformHandler on_response = {}, const std::string& qualifier = {}) override;
  void SendSubscribe(const CMessage& request, PlatformHandler on_notification,
                     PlatformHandler on_response = {}) override;
  void Subscribe(std::string_view type_name, PlatformHandler handler) override;
  void SubscribeGameData(std::string_view type_name, PlatformHandler handler) override;
  void AddDialogHandler(std::string_view name, DialogHandler handler) override;
  void CancelPending() override;
  void ReservedHook() override {}

  // Receiving: platform_dispatch.cpp.
  void Dispatch(const GenericMessageWrapper& envelope) override;
  bool OnPacket(CGSPacketIn& packet) override;

  // The game window: platform_game_window.cpp.
  void OpenGameWindow(const CGSPacket& login_packet, LoginReplyHandler on_login_reply) override;
  /// The second half of a login through the platform: opens the game's subscriptions and starts its engine.
  /// `on_login_reply` may be empty.
  void InitGameEngine(const CGSPacket& login_packet, LoginReplyHandler on_login_reply);
  void ResendInitGameEngine() override;
  bool CloseGameWindow(int close_packet_id) override;

  // The game's traffic: platform_game_commands.cpp.
  void SendGameCommand(const CMessage& game_data, PlatformHandler on_response = {}) override;
  GameCommandResult SendPacketAsGameCommand(const CGSPacket& packet, const std::string& session_id) override;
  void SendCheat(const std::string& cheat) override;
  void SubscribeStringGameCommands() override;

  // Errors: platform_errors.cpp.
  bool HandleError(const CMessage& error, int default_code) override;
  void HandleGameCommandError(bool close_game) override;

  // Player dialogs: platform_dialogs.cpp.
  void SubscribePlayerDialogs() override;
  bool ShowPlayerDialog(const PlayerDialogNotification& dialog) override;

  // Balances and free spins: platform_balance.cpp.
  void SubscribeBalance() override;
  /// Writes the money of a BalanceNotification into the hub and hands its free spins to the listeners.
  void OnBalanceNotification(IIncoming& incoming);
  void AddFreeSpinsListener(FreeSpinsListener listener) override;
  void AddTableFreeSpinsListener(TableFreeSpinsListener listener) override;
  void NotifyFreeSpinsListeners(int count, int second) override;

 private:
  /// Asked of the hub anew each time.
  bool InPlatformMode() const;
  /// The option "use_tablebalance".
  std::int64_t TableBalanceOption() const;

  /// Hands a message on to each of the listed handlers in turn, and to none once one of them has had the module leave:
  /// what the later ones would do with it, such as storing a table's money or reading whose money a balance is, is no
  /// longer the module's to do.
  template <class List, class... Arguments>
  void Tell(const List& handlers, Arguments&&... arguments) const {
    handlers.CallUntil([this] { return OwnerHasLeft(); }, arguments...);
  }
  bool OwnerHasLeft() const;

  /// Send that tells whether the hub accepted the packet.
  bool SendRequest(const CMessage& message, PlatformHandler on_response, const std::string& qualifier);
  /// Fills in an envelope under a new correlation id. False, with no id used up, when the message cannot be sent.
  bool Wrap(const CMessage& message, const std::string& qualifier, GenericMessageWrapper& envelope);
  /// Files the reply handler and hands the envelope to the hub. True when the hub accepted it.
  bool Transmit(const GenericMessageWrapper& envelope, PlatformHandler on_response);
  /// SendGameCommand for any window.
  GameCommandResult SendGameCommandTo(const std::string& window_id, const CMessage& game_data,
                                      PlatformHandler on_response);

  void OpenClassicWindow(const CGSPacket& login_packet);
  void OnOpenGameWindowReply(const CMessage& reply, bool real_money);
  void OnInitGameEngineReply(const CMessage& reply, int login_id, const LoginReplyHandler& on_login_reply);
  void OnSessionKilled(IIncoming& incoming);
  void OnGameCommand(IIncoming& incoming);
  void OnStringGameCommand(IIncoming& incoming);
  void OnPlayerDialog(IIncoming& incoming);
  /// ShowPlayerDialog, unless the same dialog was shown a moment ago.
  void ShowUnlessRepeated(const PlayerDialogNotification& dialog);

  ICommOwner& owner_;
  const MarshallerRegistry marshallers_;
  std::string window_id_;
  CQMMutex counter_lock_;
  std::int64_t correlation_counter_ = 0;

  std::map<std::string, PlatformHandler> pending_replies_;  ///< By correlation id; none is empty.
  std::map<std::string, PlatformHandler> subscriptions_;    ///< By subscription id; none is empty.
  HandlerTable<PlatformHandler> type_subscribers_;
  HandlerTable<PlatformHandler> game_data_subscribers_;
  HandlerTable<DialogHandler> dialog_handlers_;
  HandlerList<FreeSpinsListener> free_spins_listeners_;
  HandlerList<TableFreeSpinsListener> table_free_spins_listeners_;

  /// The classic packet that the message being dispatched carried, for OnPacket to hand on.
  CGSPacketOut carried_packet_;
  /// The last string game command that came with an error, until HandleGameCommandError takes it.
  std::unique_ptr<GameCommand> failed_command_;
  /// Whether the last request to open the window was answered by an error, which the player has then seen.
  bool game_window_failed_ = false;
  /// The login that waits for ResendInitGameEngine.
  CGSPacketOut stored_login_;
  LoginReplyHandler stored_login_handler_;
};

}  // namespace vendrel::openapi

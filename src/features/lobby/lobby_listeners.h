#pragma once

#include "vendrel/lobby_database.h"

namespace vendrel {

/// A listener of the lobby database that keeps the enabled flag and ignores every notification.
class CLobbyDatabaseEventListenerBase : public ILobbyDatabaseEventListener {
 public:
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() override { return enabled_; }
  void OnEvent2(LobbyArgument) override {}
  void OnEvent3(LobbyArgument) override {}
  void OnEvent4(LobbyArgument) override {}
  void OnEvent5(LobbyArgument, LobbyArgument) override {}
  void OnEvent6(LobbyArgument, LobbyArgument) override {}
  void OnEvent7(LobbyArgument, ILobbyDatabaseNode*) override {}
  void OnEvent8(LobbyArgument, LobbyArgument) override {}
  void OnEvent9(LobbyArgument, LobbyArgument) override {}
  void OnEvent10() override {}
  void OnEvent11() override {}
  void OnEvent12() override {}
  void OnEvent13(LobbyArgument) override {}
  void OnEvent14(LobbyArgument) override {}

 private:
  bool enabled_ = true;
};

/// A listener of a lobby view that ignores the first four notifications. The derived class supplies the other two.
class CLobbyDatabaseViewListenerBase : public ILobbyDatabaseViewListener {
 public:
  void OnViewEvent0(LobbyArgument, LobbyArgument, LobbyArgument) override {}
  void OnViewEvent1(LobbyArgument) override {}
  void OnViewEvent2(LobbyArgument) override {}
  void OnViewEvent3(LobbyArgument, LobbyArgument) override {}

 protected:
  ~CLobbyDatabaseViewListenerBase() = default;
};

}  // namespace vendrel

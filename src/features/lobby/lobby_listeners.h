#pragma once

#include "core/entry_gate.h"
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

/// What the lobby database is given in place of a listener of the module: it hands each notification on through the
/// module's gate, as an IGame call goes, so that a Release inside waits for the outermost call and an exception stays
/// in the module. The flag needs no gate. Both must outlive the registration.
class CGatedLobbyListener final : public ILobbyDatabaseEventListener {
 public:
  CGatedLobbyListener(CEntryGate& gate, ILobbyDatabaseEventListener& listener) : gate_(gate), listener_(listener) {}

  void SetEnabled(bool enabled) override { listener_.SetEnabled(enabled); }
  bool IsEnabled() override { return listener_.IsEnabled(); }
  void OnEvent2(LobbyArgument a) override { Pass("OnEvent2", &I::OnEvent2, a); }
  void OnEvent3(LobbyArgument a) override { Pass("OnEvent3", &I::OnEvent3, a); }
  void OnEvent4(LobbyArgument a) override { Pass("OnEvent4", &I::OnEvent4, a); }
  void OnEvent5(LobbyArgument a, LobbyArgument b) override { Pass("OnEvent5", &I::OnEvent5, a, b); }
  void OnEvent6(LobbyArgument a, LobbyArgument b) override { Pass("OnEvent6", &I::OnEvent6, a, b); }
  void OnEvent7(LobbyArgument a, ILobbyDatabaseNode* node) override { Pass("OnEvent7", &I::OnEvent7, a, node); }
  void OnEvent8(LobbyArgument a, LobbyArgument b) override { Pass("OnEvent8", &I::OnEvent8, a, b); }
  void OnEvent9(LobbyArgument a, LobbyArgument b) override { Pass("OnEvent9", &I::OnEvent9, a, b); }
  void OnEvent10() override { Pass("OnEvent10", &I::OnEvent10); }
  void OnEvent11() override { Pass("OnEvent11", &I::OnEvent11); }
  void OnEvent12() override { Pass("OnEvent12", &I::OnEvent12); }
  void OnEvent13(LobbyArgument a) override { Pass("OnEvent13", &I::OnEvent13, a); }
  void OnEvent14(LobbyArgument a) override { Pass("OnEvent14", &I::OnEvent14, a); }

 private:
  using I = ILobbyDatabaseEventListener;

  template <typename Member, typename... Arguments>
  void Pass(const char* operation, Member member, Arguments... arguments) {
    gate_.Pass(operation, [&] { (listener_.*member)(arguments...); });
  }

  CEntryGate& gate_;
  ILobbyDatabaseEventListener& listener_;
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

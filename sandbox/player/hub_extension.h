#pragma once

#include <optional>
#include <span>

#include "sandbox/hub/hub.h"
#include "sandbox/hub/hub_library.h"
#include "sandbox/player/player.h"

namespace vendrel::sandbox {

/// The stand-in hub as a part of a scenario's world: the module finds it under the usual name of the hub library.
class HubExtension final : public Extension {
 public:
  /// The name that the module resolves unless the option "hubmodule" gives another.
  static constexpr char kModuleName[] = "data/common.dll";

  explicit HubExtension(Player& player);

  void BeforeLoad() override;
  void AfterRelease() override;

  Hub& hub() { return hub_; }

 private:
  Player& player_;
  Hub hub_;
  std::optional<HubLibrary> library_;
};

/// The player's hub.
Hub& HubOf(Player& player);

/// The module's session. Before the module is loaded, it is the one that the parameters name, with their values.
/// Throws Error when they name none.
HubSession& OwnSessionOf(Player& player);

/// The session that the next argument names or, when that is a tree, the module's.
HubSession& TakeSession(Player& player, Arguments& arguments);

/// The balance that the next argument names, when more than `further_arguments` are left; else the module's own.
Balance& TakeBalance(Player& player, Arguments& arguments, int further_arguments);

/// What the hub knows, and how it fails.
std::span<const Step> HubSetUpSteps();
/// What the server and the rest of the client send, and the expectations on the hub.
std::span<const Step> HubTrafficSteps();

}  // namespace vendrel::sandbox

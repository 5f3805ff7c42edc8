#pragma once

#include <cstdint>

#include "host/object_group.h"

namespace vendrel {

class CBaseHubGame;

/// The module's share of topping up without leaving the game: the buttons, the alert and the colour of a low balance.
/// The deposit window is the host's. The two talk through the setting "quickdeposit", where the host leaves its
/// configuration and the module sets "show" to ask for the window. Host thread only.
class CQuickDeposit {
 public:
  /// Finds its skin objects, once, and runs a first Update.
  explicit CQuickDeposit(CBaseHubGame& game);

  /// Takes a click on the account button when that opens the menu of deposit choices. Everything else travels on, even
  /// the click that asks for the window.
  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// The tick's turn: holds the balance against the thresholds. Always kNotHandled.
  int Update(const IGraphObject* source, const IQMVar& param);

 private:
  int OnClick(const IGraphObject* source, const IQMVar& param);
  int OpenVendrelMenu(const IGraphObject* source, const IQMVar& param);

  /// The amount that a movie wants shown, or else the player's balance.
  std::int64_t GetBalance() const;
  void ColorBalanceTexts(bool low);

  CBaseHubGame& game_;
  const CObjects buttons_;
  const CObjects alerts_;
  const CObjects balance_texts_;
  bool low_ = false;  ///< Whether the balance texts have their low colour.
};

}  // namespace vendrel

#pragma once

#include "vendrel/hub_services.h"

// The hub library's second export, through which the process that loads the module supplies the hub behind
// "HubServices". The hub itself lives in that process, where tests and scenarios can reach it.

namespace vendrel::sandbox {

class HubConnector {
 public:
  /// Answers one call of "HubServices".
  virtual IHubServices* Connect() = 0;

 protected:
  ~HubConnector() = default;
};

/// Installs a connector and returns the one before it; null in a library that has just been loaded.
using ExchangeConnectorFunction = HubConnector*(HubConnector* connector);
inline constexpr char kExchangeConnectorExport[] = "ExchangeHubConnector";

}  // namespace vendrel::sandbox

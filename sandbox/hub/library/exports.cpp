#include <utility>

#include "sandbox/hub/library/connector.h"

#ifdef _WIN32
#define HUB_EXPORT extern "C" __declspec(dllexport)
#else
#define HUB_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

vendrel::sandbox::HubConnector* installed_connector = nullptr;

}  // namespace

HUB_EXPORT vendrel::sandbox::HubConnector* ExchangeHubConnector(vendrel::sandbox::HubConnector* connector) {
  return std::exchange(installed_connector, connector);
}

HUB_EXPORT vendrel::IHubServices* HubServices() {
  return installed_connector ? installed_connector->Connect() : nullptr;
}

#include "sandbox/hub/hub_library.h"

#include "sandbox/hub/hub.h"

namespace vendrel::sandbox {
namespace {

HubConnector* ExchangeConnector(const os::Library& library, HubConnector* connector) {
  const auto exchange = library.Find<ExchangeConnectorFunction>(kExchangeConnectorExport);
  return exchange ? exchange(connector) : nullptr;
}

}  // namespace

HubLibrary::HubLibrary(Hub& hub) : hub_(hub), library_(Path()) {
  if (!library_.IsLoaded()) throw Error("cannot load the hub library " + Path());
  ExchangeConnector(library_, this);
}

HubLibrary::~HubLibrary() {
  // A library that was really unloaded comes back without its connector.
  library_ = os::Library();
  if (ExchangeConnector(os::Library(Path()), nullptr)) hub_.calls.transcript().Fail("the hub library was not unloaded");
}

std::string HubLibrary::Path() {
  return SANDBOX_HUB_LIBRARY;
}

IHubServices* HubLibrary::Connect() {
  hub_.calls.Note(kHubServicesExport);
  return &hub_;
}

}  // namespace vendrel::sandbox

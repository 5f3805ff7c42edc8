// What the features ask of the hub through the game: polled requests, lobby commands and additional sessions.

#include <utility>

#include "comm/hub.h"
#include "game/hub/hub_state.h"
#include "vendrel/hub_objects.h"

namespace vendrel {
namespace {

IHubRequestPoller* GetPoller(IHubServices* hub) {
  return hub ? hub->GetRequestQueue() : nullptr;
}

/// Gives a request back to the hub at the end of its scope.
class RequestRelease {
 public:
  RequestRelease(IHubRequestPoller& poller, int id) : poller_(poller), id_(id) {}
  RequestRelease(const RequestRelease&) = delete;
  RequestRelease& operator=(const RequestRelease&) = delete;
  ~RequestRelease() { poller_.Release(id_); }

 private:
  IHubRequestPoller& poller_;
  int id_;
};

}  // namespace

void CBaseHubGame::AddHubRequest(const std::string& first, const std::string& second, HubRequestCompletion completion) {
  const CHubLock lock(GetHubServices());
  IHubRequestPoller* poller = GetPoller(GetHubServices());
  if (!poller) return;
  const int id = poller->Start(first.c_str(), second.c_str());
  try {
    state_->requests.hub.insert_or_assign(id, std::move(completion));
  } catch (...) {
    // A request that the game cannot note would never be released.
    poller->Release(id);
    throw;
  }
}

void CBaseHubGame::CompleteHubRequests() {
  auto& requests = state_->requests.hub;
  if (requests.empty()) return;
  const CHubLock lock(GetHubServices());
  IHubRequestPoller* poller = GetPoller(GetHubServices());
  if (!poller) return;

  // The ids are copied, as a completion may start further requests.
  std::vector<int> ids;
  for (const auto& [id, completion] : requests) ids.push_back(id);
  for (const int id : ids) {
    const IQMVar* answer = !HasLeft() && requests.contains(id) ? poller->Poll(id) : nullptr;
    // What the hub let in during the poll may have ended the request.
    if (!answer || !requests.contains(id)) continue;
    const RequestRelease release(*poller, id);
    requests.extract(id).mapped()(*answer);
  }
}

int CBaseHubGame::SendHubCommand(const IQMVar& command) {
  IHubServices* hub = GetHubServices();
  const CHubLock lock(hub);
  return hub ? hub->ForwardCommand(command) : -1;
}

std::string CBaseHubGame::CreateAdditionalSession() {
  HubState::Link& link = state_->link;
  std::string id = link.hub->CreateSessionId();
  if (id.empty()) return id;
  link.session_template.Set("sessionid", id).GetOrCreateChild("custom").Set("additional", 1);
  link.additional_sessions.push_back(id);
  GetHubServices()->OpenSession(id.c_str(), link.session_template);
  return id;
}

}  // namespace vendrel

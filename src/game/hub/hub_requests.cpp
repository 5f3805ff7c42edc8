// What the features ask of the hub through the game: polled requests, lobby commands and additional sessions.

#include <optional>
#include <utility>
#include <vector>

#include "comm/hub.h"
#include "game/hub/hub_state.h"
#include "vendrel/hub_objects.h"

namespace vendrel {
namespace {

CHubRequestPoller* GetPoller(CHubHandle* hub) {
  return hub ? hub->RequestQueue() : nullptr;
}

/// Gives a request back to the hub at the end of its scope.
class RequestRelease {
 public:
  RequestRelease(CHubRequestPoller& poller, int id) : poller_(poller), id_(id) {}
  RequestRelease(const RequestRelease&) = delete;
  RequestRelease& operator=(const RequestRelease&) = delete;
  ~RequestRelease() { poller_.Release(id_); }

 private:
  CHubRequestPoller& poller_;
  int id_;
};

}  // namespace

void CBaseHubGame::AddHubRequest(const std::string& first, const std::string& second, HubRequestCompletion completion) {
  const CHubLock lock(GetHubServices());
  CHubRequestPoller* poller = GetPoller(GetHubServices());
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
  CHubRequestPoller* poller = GetPoller(GetHubServices());
  if (!poller) return;

  // The ids are copied, as a completion may start further requests.
  std::vector<int> ids;
  for (const auto& [id, completion] : requests) ids.push_back(id);
  for (const int id : ids) {
    // The answer is the hub's, so it is copied under the hub lock; the completion, which may call the host, gets the
    // copy once the lock is let go.
    std::optional<CQMVar> answer;
    {
      const CHubLock lock(GetHubServices());
      const IQMVar* polled = requests.contains(id) ? poller->Poll(id) : nullptr;
      // What the hub let in during the poll may have ended the request.
      if (polled && requests.contains(id)) answer.emplace(*polled);
    }
    if (!answer) continue;
    const RequestRelease release(*poller, id);
    requests.extract(id).mapped()(*answer);
  }
}

int CBaseHubGame::SendHubCommand(const IQMVar& command) {
  CHubHandle* hub = GetHubServices();
  const CHubLock lock(hub);
  return hub ? hub->ForwardCommand(command) : -1;
}

std::string CBaseHubGame::CreateAdditionalSession() {
  HubState::Link& link = state_->link;
  std::string id = link.hub->CreateSessionId();
  if (id.empty()) return id;
  // The hub reads its own copy: a movie that asks for another session inside the call must not change this one's.
  CQMVar values(link.session_template);
  values.Set("sessionid", id).GetOrCreateChild("custom").Set("additional", 1);
  link.additional_sessions.push_back(id);
  GetHubServices()->OpenSession(id.c_str(), values);
  return id;
}

}  // namespace vendrel

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/hub_parts.h"
#include "core/dll.h"
#include "core/hub_lock.h"
#include "vendrel/hub_services.h"

namespace vendrel {

class CHubSession;
class CHubSessionObject;
class ICommOwner;

/// Holds the hub library and its services. It must outlive everything that calls the hub. Host thread only.
///
/// Without services every operation answers as if the hub did not have what was asked for.
class CHub : public CQMDll {
 public:
  /// Loads the library at a UTF-8 path. When it does not load or lacks its export, tells the player so in a native
  /// message box and goes on without services. `owner` is only kept, so it may still be under construction.
  CHub(const std::string& path, ICommOwner& owner);

  /// Null when the library offered none. The handle leads nowhere once the module has left the host.
  CHubHandle* GetServices() const { return services_.get(); }
  ICommOwner& GetOwner() const { return owner_; }

  /// A value that all modules share; empty when there is none.
  std::string GetValue(const std::string& name, int argument = 0) const;
  void SetValue(const std::string& name, const std::string& value);

  /// The setting `key`_`suffix`, else the setting `key`, else the empty text. An empty suffix asks only for `key`.
  std::string GetSetting(const std::string& key, const std::string& suffix = {}) const;

  /// An id that no session has yet; empty on failure.
  std::string CreateSessionId();

 private:
  ICommOwner& owner_;
  std::unique_ptr<CHubHandle> services_;
};

/// The hub's own session objects, in its order. The hub stays locked until the list is released or destroyed.
class CHubSessionList {
 public:
  /// Empty when `services` is null.
  explicit CHubSessionList(CHubHandle* services);

  /// Empties the list and lets go of the lock; the sessions and their texts may not be used afterwards.
  void Release();

  auto begin() const { return sessions_.begin(); }
  auto end() const { return sessions_.end(); }
  bool empty() const { return sessions_.empty(); }

 private:
  std::optional<CHubLock> lock_;
  std::vector<CHubSessionObject*> sessions_;
};

/// Every session that the hub knows.
inline CHubSessionList GetHubSessions(CHubHandle* services) {
  return CHubSessionList(services);
}

/// The hub's object for a session, or null. The caller holds the hub lock for as long as it uses the object.
CHubSessionObject* FindHubSession(CHubHandle* services, const std::string& session_id);

/// Whether the hub talks the platform protocol. Without services the connection counts as classic.
bool IsPlatformMode(CHubHandle* services);

/// Whether the player has a fun bonus for the module of `session`, or for any module when `session` is null. Asks under
/// the hub lock; false without services.
bool HasFunBonus(CHubHandle* services, CHubSession* session = nullptr);

}  // namespace vendrel

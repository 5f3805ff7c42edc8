#pragma once

#include "core/lock.h"
#include "vendrel/hub_services.h"

// The little of the hub that the layers below comm/ use, each as an interface of its own, with the hub's lock as an
// IQMLock. The hub's handle (comm/hub_handle.h) implements them all, so that a call through one of them asks, as
// every call through the handle does, whether the module has left the host. Host thread only.

namespace vendrel {

/// The hub's settings, read under its lock.
class IHubSettings : public virtual IQMLock {
 public:
  /// kHubOk and the setting's text in `value`, which may be null, when there is such a setting.
  virtual int GetSetting(const char* name, const char** value) = 0;
};

/// The hub's queries for URL packs, made under its lock.
class IHubUrlPacks : public virtual IQMLock {
 public:
  /// Starts a query. The request must live until ReleaseUrlPack, which every written id goes to.
  virtual int RequestUrlPack(const char* name, const UrlPackData* request, int* query_id) = 0;
  /// The answer, valid until ReleaseUrlPack; kUrlPackPending while there is none yet.
  virtual int GetUrlPack(int query_id, const UrlPackData** pack) = 0;
  /// Ends a query.
  virtual int ReleaseUrlPack(int query_id) = 0;
};

}  // namespace vendrel

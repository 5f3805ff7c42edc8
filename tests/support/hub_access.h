#pragma once

#include "core/hub_access.h"
#include "vendrel/hub_services.h"

namespace vendrel {

/// The stand-in hub as the layers below comm/ reach it: each call passes straight on, as the hub's handle passes it
/// before the module leaves.
class HubAccess final : public IHubSettings, public IHubUrlPacks {
 public:
  explicit HubAccess(IHubServices& hub) : hub_(hub) {}

  void Lock() override { hub_.Lock(); }
  void Unlock() override { hub_.Unlock(); }
  int GetSetting(const char* name, const char** value) override { return hub_.GetSetting(name, value); }
  int RequestUrlPack(const char* name, const UrlPackData* request, int* query_id) override {
    return hub_.RequestUrlPack(name, request, query_id);
  }
  int GetUrlPack(int query_id, const UrlPackData** pack) override { return hub_.GetUrlPack(query_id, pack); }
  int ReleaseUrlPack(int query_id) override { return hub_.ReleaseUrlPack(query_id); }

 private:
  IHubServices& hub_;
};

}  // namespace vendrel

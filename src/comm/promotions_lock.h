#pragma once

#include "core/hub_lock.h"
#include "vendrel/hub_objects.h"

namespace vendrel {

/// The hub's promotion service, with the hub lock held for as long as this lives. Empty without a hub, or when the hub
/// has no such service.
///
///     if (const CPromotionsLock promotions{hub}) promotions->DisableBanners();
class CPromotionsLock {
 public:
  explicit CPromotionsLock(IHubServices* hub) : lock_(hub), service_(hub ? hub->GetPromotions() : nullptr) {}

  explicit operator bool() const { return service_ != nullptr; }
  IHubPromotions* operator->() const { return service_; }

 private:
  CHubLock lock_;
  IHubPromotions* service_;
};

}  // namespace vendrel

#pragma once

#include "comm/hub_parts.h"
#include "core/hub_lock.h"

namespace vendrel {

/// The hub's promotion service, with the hub lock held for as long as this lives. Empty without a hub, or when the hub
/// has no such service.
///
///     if (const CPromotionsLock promotions{hub}) promotions->DisableBanners();
class CPromotionsLock {
 public:
  explicit CPromotionsLock(CHubHandle* hub) : lock_(hub), service_(hub ? hub->Promotions() : nullptr) {}

  explicit operator bool() const { return service_ != nullptr; }
  CHubPromotions* operator->() const { return service_; }

 private:
  CHubLock lock_;
  CHubPromotions* service_;
};

}  // namespace vendrel

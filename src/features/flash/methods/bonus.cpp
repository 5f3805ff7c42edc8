// The movie's methods for the bonus panels and the end of a promotion banner.

#include "features/flash/flash_method.h"
#include "features/flash/flash_mini_game.h"
#include "features/promo_banner/promo_banner.h"
#include "game/hub/hub_game.h"

namespace vendrel {
namespace {

void FsbOnWindowClosed(FlashCall& call) {
  call.mini_game.OnFsbWindowClosed();
}

/// (spins left)
void SetFsbSpinCount(FlashCall& call) {
  call.mini_game.SetFsbSpinCount(call.Int(0));
}

/// (reason)
void GpbExit(FlashCall& call) {
  CPromoBanner* banners = call.game.GetPromoBanner();
  call.declined = !banners;
  if (banners) banners->OnBannerExit(call.Tree(0));
}

constexpr FlashMethod kMethods[] = {
    {"dlFsbOnWindowClosed", FsbOnWindowClosed},
    {"dlSetFsbSpinCount", SetFsbSpinCount},
    {"dlGPBExit", GpbExit},
};

}  // namespace

FlashMethods BonusMethods() {
  return kMethods;
}

}  // namespace vendrel

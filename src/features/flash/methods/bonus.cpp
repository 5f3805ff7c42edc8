// The movie's methods for the bonus panels and the end of a promotion banner.

#include "features/flash/flash_method.h"
#include "features/flash/flash_mini_game.h"

namespace vendrel {
namespace {

void FsbOnWindowClosed(FlashCall& call) {
  call.mini_game.OnFsbWindowClosed();
}

/// (spins left)
void SetFsbSpinCount(FlashCall& call) {
  call.mini_game.SetFsbSpinCount(call.Int(0));
}

constexpr FlashMethod kMethods[] = {
    {"dlFsbOnWindowClosed", FsbOnWindowClosed},
    {"dlSetFsbSpinCount", SetFsbSpinCount},
};

}  // namespace

FlashMethods BonusMethods() {
  return kMethods;
}

}  // namespace vendrel

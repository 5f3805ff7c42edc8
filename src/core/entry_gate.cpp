#include "core/entry_gate.h"

#include <array>
#include <cstdio>
#include <utility>

namespace vendrel {

void CEntryGate::Release() noexcept {
  released_ = true;
  if (depth_ == 0) {
    // The ending destroys the gate, so it is taken out first; a Release from the module's teardown finds none.
    if (const std::function<void()> ending = std::exchange(ending_, nullptr)) ending();
  }
}

void CEntryGate::Leave() noexcept {
  // Still inside the outermost call, so that whatever arrives meanwhile counts as nested in it.
  while (depth_ == 1 && deferred_asked_ && deferred_ && !released_) {
    deferred_asked_ = false;
    Catch(deferred_operation_, [this] { deferred_(); });
  }
  if (--depth_ == 0 && released_) Release();
}

void CEntryGate::LogRefusal(const char* what) noexcept {
  std::array<char, 128> line{};
  std::snprintf(line.data(), line.size(), "Refused %s inside another call", what);
  Log().WriteOwnLine(kLogLevelError, line.data());
}

}  // namespace vendrel

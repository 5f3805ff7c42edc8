#include "core/entry_gate.h"

#include <array>
#include <cstdio>
#include <utility>

#include "core/client_log.h"
#include "vendrel/engine.h"

namespace vendrel {

void CEntryGate::Release() noexcept {
  released_ = true;
  if (depth_ == 0) {
    // The ending destroys the gate, so it is taken out first; a Release from the module's teardown finds none.
    if (const std::function<void()> ending = std::exchange(ending_, nullptr)) ending();
  }
}

void CEntryGate::Leave() noexcept {
  if (--depth_ == 0 && released_) Release();
}

void CEntryGate::LogRefusal(const char* what) noexcept {
  if (!engine_) return;
  std::array<char, 128> line{};
  std::snprintf(line.data(), line.size(), "Refused %s inside another call", what);
  engine_->WriteLog(kLogLevelError, line.data());
}

}  // namespace vendrel

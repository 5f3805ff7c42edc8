#include "host/engine_handle.h"

#include <utility>

#include "core/var.h"

namespace vendrel {
namespace {

constexpr int kWaitKind = 2;
constexpr int kWaitDelayMs = 100;

}  // namespace

CEngine::CEngine(IHostOwner& owner) : engine_(owner.GetEngine()) {
  if (engine_) engine_->AddRef();
}

CEngine::CEngine(const CEngine& other) : engine_(other.engine_) {
  if (engine_) engine_->AddRef();
}

CEngine::CEngine(CEngine&& other) noexcept : engine_(std::exchange(other.engine_, nullptr)) {}

CEngine& CEngine::operator=(CEngine other) noexcept {
  std::swap(engine_, other.engine_);
  return *this;
}

CEngine::~CEngine() {
  if (engine_) engine_->Release();
}

std::uint32_t CEngine::GetTime() const {
  return engine_ ? engine_->GetTime() : 0;
}

bool CEngine::HasSetting(const TextArg& key) const {
  return engine_ && engine_->HasSetting(key.c_str());
}

const IQMVar& CEngine::GetSetting(const TextArg& key) const {
  if (!engine_) return EmptyVar();
  return engine_->GetSetting(key.c_str());
}

std::string CEngine::GetStringOption(const TextArg& name, std::string_view fallback) const {
  return HasSetting(name) ? VarToString(GetSetting(name)) : std::string(fallback);
}

std::string CEngine::GetServerAddress() const {
  const char* address = engine_ ? engine_->GetServerAddress() : nullptr;
  return address ? address : "";
}

CWaitScope::CWaitScope(IHostOwner& owner) : engine_(owner) {
  if (engine_) token_ = engine_->BeginWait(kWaitKind, kWaitDelayMs);
}

CWaitScope::~CWaitScope() {
  if (engine_) engine_->EndWait(token_);
}

}  // namespace vendrel

/*
 * Holds the host's engine by a counted reference and decides at each call whether it may still be
 * reached. Ordinary calls go through reach(), which gives null once the module has left, and then
 * yield neutral results. Calls that balance an earlier one, Release and EndWait, use the stored
 * pointer directly.
 */
#include "host/engine_handle.h"

#include <utility>

#include "core/var.h"

namespace vendrel {
namespace {

constexpr int kWaitKind = 2;
constexpr int kWaitDelayMs = 100;

}  // namespace

CEngine::CEngine(IHostOwner& owner) : owner_(&owner), engine_(const_cast<IEngine*>(owner.GetEngine())) {
  if (engine_) engine_->AddRef();
}

// Copying through reach() leaves a copy made after the module left without a reference, though it
// still knows its owner.
CEngine::CEngine(const CEngine& other) : owner_(other.owner_), engine_(other.reach()) {
  if (engine_) engine_->AddRef();
}

CEngine::CEngine(CEngine&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), engine_(std::exchange(other.engine_, nullptr)) {}

CEngine& CEngine::operator=(CEngine other) noexcept {
  // The parameter is already a copy or a moved handle, so after the swap it releases the old
  // reference as it dies. Self-assignment works too.
  std::swap(owner_, other.owner_);
  std::swap(engine_, other.engine_);
  return *this;
}

IEngine* CEngine::operator->() const {
  IEngine* engine = reach();
  return engine ? engine : &InertEngine();
}

CEngine::~CEngine() {
  if (engine_) engine_->Release();
}

std::uint32_t CEngine::GetTime() const {
  IEngine* engine = reach();
  return engine ? engine->GetTime() : 0;
}

bool CEngine::HasSetting(const TextArg& key) const {
  IEngine* engine = reach();
  return engine && engine->HasSetting(key.c_str());
}

const IQMVar& CEngine::GetSetting(const TextArg& key) const {
  IEngine* engine = reach();
  if (!engine) return EmptyVar();
  return engine->GetSetting(key.c_str());
}

std::string CEngine::GetStringOption(const TextArg& name, std::string_view fallback) const {
  return HasSetting(name) ? VarToString(GetSetting(name)) : std::string(fallback);
}

std::string CEngine::GetServerAddress() const {
  IEngine* engine = reach();
  const char* address = engine ? engine->GetServerAddress() : nullptr;
  return address ? address : "";
}

CWaitScope::CWaitScope(IHostOwner& owner) : engine_(owner) {
  // Taking the engine's reference is a host call, in which the module may leave: then no wait begins, and none ends.
  if (!engine_) return;
  token_ = engine_->BeginWait(kWaitKind, kWaitDelayMs);
  began_ = true;
}

CWaitScope::~CWaitScope() {
  // The stored pointer is used because `->` would lead to the inert engine once the module has
  // left. The member's reference is released only after this body, so the engine is still held
  // here.
  if (began_) engine_.engine_->EndWait(token_);
}

}  // namespace vendrel

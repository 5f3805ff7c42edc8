/*
 * Wraps the hub's services handle in calls that return owned strings or the hub's session objects.
 * GetValue and GetSetting lock the hub for one request and copy the text out before the lock goes.
 * CHubSessionList keeps the lock for as long as it lists sessions, because it hands out the hub's
 * own pointers.
 */
#include "comm/hub.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "comm/comm_owner.h"
#include "comm/hub_parts.h"
#include "comm/hub_session.h"
#include "core/desktop.h"

namespace vendrel {
namespace {

/// The one kind of fun bonus that the module asks the hub about.
constexpr int kFunBonusKind = 1;

// The caller holds the hub lock until the text is copied here. Success with a null text gives an
// empty string, which still counts as found.
std::optional<std::string> ReadSetting(CHubHandle& services, const std::string& name) {
  const char* text = nullptr;
  if (services.GetSetting(name.c_str(), &text) != kHubOk) return std::nullopt;
  return text ? text : "";
}

}  // namespace

CHub::CHub(const std::string& path, ICommOwner& owner) : CQMDll(path), owner_(owner) {
  bool exported = false;
  services_ = CHubHandle::Open(library(), owner, exported);
  if (!exported) {
    ShowSystemErrorBox(owner, "Hub failure! Services are not available!", "Critical Error");
  }
}

std::string CHub::GetValue(const std::string& name, int argument) const {
  if (!services_) return {};
  const CHubLock lock(services_.get());
  const char* text = nullptr;
  return services_->GetValue(name.c_str(), argument, &text) == kHubOk && text ? text : "";
}

void CHub::SetValue(const std::string& name, const std::string& value) {
  if (!services_) return;
  const CHubLock lock(services_.get());
  services_->SetValue(name.c_str(), 0, value.c_str());
}

std::string CHub::GetSetting(const std::string& key, const std::string& suffix) const {
  if (!services_) return {};
  const CHubLock lock(services_.get());
  // With key "limit" and suffix "EUR", "limit_EUR" is asked for first, and "limit" only when that
  // request fails. A suffixed setting that exists but is empty ends the search.
  if (!suffix.empty()) {
    if (auto text = ReadSetting(*services_, key + "_" + suffix)) return *std::move(text);
  }
  return ReadSetting(*services_, key).value_or("");
}

std::string CHub::CreateSessionId() {
  if (!services_) return {};
  // The hub may write nothing, or fill the buffer to its end without a closing zero.
  std::array<char, kSessionIdBufferSize> buffer{};
  services_->CreateSessionId(buffer.data());
  return {buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0')};
}

// The lock is taken before the ids are counted, so that the count still fits when the second call
// fills the array. Slots start as null; null ids and ids without a session object are skipped, so
// the list can be shorter than the count.
CHubSessionList::CHubSessionList(CHubHandle* services) : lock_(std::in_place, services) {
  const int count = services ? services->GetSessionIds(nullptr, 0) : 0;
  if (count <= 0) return;
  std::vector<const char*> ids(static_cast<std::size_t>(count));
  services->GetSessionIds(ids.data(), count);
  for (const char* id : ids) {
    if (CHubSessionObject* session = id ? FindHubSession(services, id) : nullptr) sessions_.push_back(session);
  }
}

void CHubSessionList::Release() {
  sessions_.clear();
  lock_.reset();
}

CHubSessionObject* FindHubSession(CHubHandle* services, const std::string& session_id) {
  return services ? services->Session(session_id.c_str()) : nullptr;
}

bool IsPlatformMode(CHubHandle* services) {
  return services && services->GetConnectionMode() == ConnectionMode::Platform;
}

bool HasFunBonus(CHubHandle* services, CHubSession* session) {
  // The null test comes after the lock, so CHubLock has to accept a null handle.
  const CHubLock lock(services);
  return services && services->GetFunBonusState(session ? session->GetModuleCode() : nullptr, kFunBonusKind);
}

}  // namespace vendrel

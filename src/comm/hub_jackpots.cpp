/*
 * Keeps the set of jackpots that a movie listens to and turns it, at limited intervals, into one
 * flat list of id, instance and value. Update drives the reading: it passes each id to
 * AppendJackpot, which gets the hub key from KeyOf. UpdateTicker writes the other way, and the
 * ticker locks hide single instances from the list. Each of these holds the hub's lock over its
 * whole series of calls.
 */
#include "comm/hub_jackpots.h"

#include <vector>

#include "comm/comm_owner.h"
#include "comm/hub_session.h"
#include "core/hub_lock.h"
#include "core/strings.h"
#include "host/host_interface.h"
#include "vendrel/engine.h"

namespace vendrel {
namespace {

constexpr std::int64_t kDefaultUpdateIntervalMs = 300;

// The first call only asks for the count, the second fills a buffer of that size. Zero or a
// negative answer gives an empty list. The caller holds the hub's lock across both calls.
std::vector<std::int64_t> ListInstances(CHubHandle& services, const std::string& key, GameMode mode) {
  const int count = services.GetJackpotInstances(key.c_str(), mode, 0, nullptr);
  if (count <= 0) return {};
  std::vector<std::int64_t> instances(static_cast<std::size_t>(count));
  services.GetJackpotInstances(key.c_str(), mode, count, instances.data());
  return instances;
}

}  // namespace

CHubJackpots::CHubJackpots(CHubHandle* services, GameMode mode, ICommOwner& game)
    : game_(game), services_(services), mode_(mode) {}

void CHubJackpots::Listen(const std::string& id) {
  if (!id.empty()) listened_ids_.insert(id);
}

const IQMVar* CHubJackpots::Update() {
  const CLightEngine engine = LightEngine(game_);
  if (listened_ids_.empty() || !services_ || !engine) return nullptr;
  const EngineTime now = engine->GetTime();
  // The first call has no last_update_ and builds at once. With an interval of 300, a list built
  // at 1000 is not rebuilt at 1299 (299 < 300) but is at 1300.
  if (last_update_ &&
      TimeDifference(now, *last_update_) < game_.GetInt64Option("jackpots_update_interval", kDefaultUpdateIntervalMs)) {
    return nullptr;
  }
  last_update_ = now;

  const CHubLock lock(services_);
  ticker_list_ = VarList();
  for (const std::string& id : listened_ids_) AppendJackpot(id);
  return &ticker_list_;
}

// For a calculable jackpot "7" in session "abc" the key is "7|abc"; without a session, or without
// the mark, it stays "7".
std::string CHubJackpots::KeyOf(const std::string& id) const {
  CHubSession* session = game_.GetHubSession();
  const bool calculable =
      session && session->GetVars().FindChild("custom").HasChild((kCalculableJackpotPrefix + id).c_str());
  return calculable ? id + "|" + session->GetSessionId() : id;
}

void CHubJackpots::AppendJackpot(const std::string& id) {
  const std::string key = KeyOf(id);
  std::int64_t base = 0;
  if (services_->GetJackpotValue(key.c_str(), kSingleJackpotInstance, mode_, &base, nullptr) == kHubOk) {
    // Movies are given no amount for a single value.
    ticker_list_.Append(id).Append(kSingleJackpotInstance).Append(0);
    return;
  }
  for (const std::int64_t instance : ListInstances(*services_, key, mode_)) {
    // Locks are looked up by the full key, not the bare id, so LockTicker needs the key in the
    // form that KeyOf gives.
    if (ticker_locks_.contains({key, instance})) continue;
    std::int64_t value = 0;
    services_->GetJackpotValue(key.c_str(), instance, mode_, &base, &value);
    ticker_list_.Append(id).Append(instance).Append(value);
  }
}

void CHubJackpots::UpdateTicker(const std::string& key, std::int64_t instance, std::int64_t value) {
  if (!services_) return;
  const CHubLock lock(services_);
  // For "7|abc" unknown to the hub, the base is read from "7" and the new entry starts with that
  // base, not with `value`. A key without "|" has one part and creates nothing.
  if (services_->SetJackpotValue(key.c_str(), instance, mode_, value) == kHubOk) return;
  const CVector parts(key, "|");
  std::int64_t base = 0;
  if (parts.size() == 2 && services_->GetJackpotValue(parts[0].c_str(), instance, mode_, &base, nullptr) == kHubOk) {
    services_->CreateJackpotValue(key.c_str(), instance, mode_, base);
  }
}

void CHubJackpots::LockTicker(const std::string& key, std::int64_t instance) {
  const CHubLock lock(services_);
  ++ticker_locks_[{key, instance}];
}

void CHubJackpots::UnlockTicker(const std::string& key, std::int64_t instance) {
  const CHubLock lock(services_);
  const auto entry = ticker_locks_.find({key, instance});
  // The entry must go at zero, since AppendJackpot tests only whether it exists. Unlocking what is
  // not locked changes nothing.
  if (entry != ticker_locks_.end() && --entry->second == 0) ticker_locks_.erase(entry);
}

}  // namespace vendrel

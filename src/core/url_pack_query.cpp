#include "core/url_pack_query.h"

#include <utility>

#include "core/ascii.h"
#include "core/client_log.h"
#include "core/engine_time.h"
#include "core/hub_lock.h"
#include "os/clock.h"

namespace vendrel {
namespace {

constexpr std::uint32_t kTimeoutMs = 30'000;

}  // namespace

CUrlPackQuery::CUrlPackQuery(const CURLPack& request, IHubUrlPacks* hub) : pack_(request), hub_(hub) {}

CUrlPackQuery::~CUrlPackQuery() {
  Cancel();
}

void CUrlPackQuery::Start(const std::string& name, IEngineSource* log) {
  // The refusal is written before the hub is called, so that the engine is used before anything can leave the host.
  const bool plain = IsPlainName(name);
  if (!plain) CClientLog(log).Write(kLogLevelError, {{"Not asked for, no URL-pack name: ", /*own=*/true}, {name}});
  Cancel();
  done_ = false;
  start_ = os::TickCount();
  if (!plain || !hub_) return;
  const CHubLock lock(hub_);
  hub_->RequestUrlPack(name.c_str(), &pack_, &query_id_);
}

bool CUrlPackQuery::Poll() {
  if (query_id_ == kNoQuery) return true;

  const CHubLock lock(hub_);
  const UrlPackData* answer = nullptr;
  const int status = hub_->GetUrlPack(query_id_, &answer);
  if (status == kUrlPackPending && ElapsedMs(os::TickCount(), start_) < kTimeoutMs) return false;
  if (status == kHubOk && answer) {
    pack_ = CURLPack(*answer);
    done_ = true;
  }
  Cancel();
  return true;
}

void CUrlPackQuery::Cancel() {
  if (query_id_ == kNoQuery) return;
  const CHubLock lock(hub_);
  hub_->ReleaseUrlPack(std::exchange(query_id_, kNoQuery));
}

}  // namespace vendrel

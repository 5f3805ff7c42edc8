// The base game's life: construction, start and the tick.

#include "game/base/base_game.h"

#include <random>
#include <utility>

#include "comm/openapi/platform_client.h"
#include "game/base/switch_game_trigger.h"
#include "host/browser_object.h"
#include "host/skin_values.h"
#include "host/widgets/component_types.h"
#include "os/clock.h"

namespace vendrel {
namespace {

constexpr int kTickMs = 50;
constexpr Size kDefaultWindowSize = {800, 600};

}  // namespace

CBaseGame::CBaseGame(const IEngine* engine, const IQMVar& params)
    : CGame(engine, params), CCallbackable(static_cast<IHostOwner&>(*this)) {
  SeedRandom();
  switch_trigger_ = std::make_unique<CSwitchGameTrigger>(*this);
  platform_ = std::make_unique<openapi::CPlatform>(*this);
  LoadMessageTypes();
  GetEntryGate().SetDeferred("OnObjectEvent", [this] { RunDeferredTimer(); });
}

CBaseGame::~CBaseGame() = default;

void CBaseGame::RegisterObjectMakers() {
  RegisterBaseComponentTypes(registry_);
}

int CBaseGame::Start(const IGraphObject*, const IQMVar&) {
  SeedRandom();

  std::vector<std::string> tracks;
  GetAmbientTracks(tracks);
  PlayMusicTracks(tracks);

  window_size_ = VarToSize(CEngine(*this).GetSetting("window_size"));
  if (window_size_ == Size{}) window_size_ = kDefaultWindowSize;

  CChromiumBrowserObject(*this, "gamehistory_browser").Activate();
  return OnTimer(nullptr, EmptyVar());
}

int CBaseGame::OnTimer(const IGraphObject*, const IQMVar&) {
  CObject(*this, kRootName).SetTimer(kTickMs);
  RunDueCallbacks();
  ServeMessageBoxQueue();
  TickSwitchTrigger();
  return kHandled;
}

int CBaseGame::LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) {
  return CGame::LeaveTo(module, data, extra);
}

void CBaseGame::LeaveAfterDownload(const std::string& module, const IQMVar& data, const std::string& extra) {
  switch_target_ = {module, data, extra};
  switch_trigger_->SetModule(switch_target_.module);
  switch_trigger_->Start(true);
}

void CBaseGame::TickSwitchTrigger() {
  if (!switch_trigger_->Tick()) return;
  // Taken out first, because the close runs handlers that may name another target.
  const SwitchTarget target = std::exchange(switch_target_, {});
  // Not the virtual operation: an override would look at the download again.
  if (!target.module.empty()) CGame::LeaveTo(target.module, target.data, target.extra);
}

int CBaseGame::CancelGameDownload(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  switch_trigger_->Start(false);
  switch_target_ = {};
  return kHandled;
}

// The generator is the game's own, since the C library's is shared with the host.
void CBaseGame::SeedRandom() {
  random_state_ = static_cast<std::uint32_t>(os::WallClock());
}

std::size_t CBaseGame::RandomIndex(std::size_t count) {
  if (count <= 1) return 0;
  random_state_ = static_cast<std::uint32_t>(std::minstd_rand(random_state_)());
  return random_state_ % count;
}

}  // namespace vendrel

/*
 * Waits for a module's download by asking the host how many bytes are left. The run ends at the
 * tick that finds none left, and until then each tick brings the window's text and bar up to date.
 * SetModule comes before Start, because the run's period is taken from the module named last.
 */
#include "game/base/switch_game_trigger.h"

#include <algorithm>
#include <cstdint>

#include "core/format_text.h"
#include "core/numbers.h"
#include "game/base/object_helpers.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr char kWindowName[] = "window_downloadgame";
constexpr int kBytesPerKilobyte = 1024;

}  // namespace

CSwitchGameTrigger::CSwitchGameTrigger(IHostOwner& owner)
    : owner_(owner), has_window_(CGraphObject(owner, kWindowName)) {}

void CSwitchGameTrigger::SetModule(const std::string& module) {
  module_ = std::make_shared<const std::string>(module);
  // Without an engine GetBytesLeft does not write the total, and the size of the previous module
  // would remain.
  total_bytes_ = 0;
  GetBytesLeft(&total_bytes_);
}

void CSwitchGameTrigger::Start(bool on) {
  // The base goes first, since ShowProgress reads IsRunning to show or hide the window.
  CTrigger::Start(on);
  ShowProgress();
}

int CSwitchGameTrigger::GetPeriod() {
  // Never 0, so that a module which is complete already still gets its run of one tick.
  return ClampToInt(std::int64_t{GetBytesLeft()} + 1);
}

int CSwitchGameTrigger::GetBytesLeft(int* total) {
  const CEngine engine{owner_};
  const std::shared_ptr<const std::string> module = module_;
  return engine ? std::max(engine->GetDownloadRemaining(module->c_str(), total), 0) : 0;
}

void CSwitchGameTrigger::ShowProgress() {
  if (!has_window_) return;
  if (IsRunning()) {
    const int left = GetBytesLeft();
    const std::string format = VarToString(CEngine(owner_).GetSetting("txt_dl_left"));
    // Whole kilobytes, rounded down: 1536 bytes left show as 1.
    CObject(owner_, "downloadgame_text").SetText(FormatTextWithInteger(format, left / kBytesPerKilobyte));
    if (total_bytes_ > 0) {
      // With 250 of 1000 bytes left the bar stands at 0.75.
      SetProgressBar(CObject(owner_, "download_inprogress_bar"), CObject(owner_, "download_inprogress_background"),
                     1.0 - static_cast<double>(left) / total_bytes_);
    }
  }
  CObject(owner_, kWindowName).SetVisible(IsRunning());
}

}  // namespace vendrel

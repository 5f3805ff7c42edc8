#include "game/base/callbacks.h"

#include <algorithm>
#include <utility>

#include "host/engine_handle.h"

namespace vendrel {

void CCallbackable::AddCallback(int delay_ms, Callback callback, const IQMVar& param) {
  const CEngine engine{callback_owner_};
  if (!engine || !callback) return;
  callbacks_.push_back({std::move(callback), TimeAfter(engine.GetTime(), delay_ms), param});
}

void CCallbackable::RunDueCallbacks() {
  if (callbacks_.empty() || callback_owner_.HasLeft()) return;
  const EngineTime now = CEngine(callback_owner_).GetTime();
  const auto due = std::find_if(callbacks_.begin(), callbacks_.end(),
                                [now](const CallbackRecord& record) { return IsDue(now, record.due); });
  if (due == callbacks_.end()) return;
  // Off the list first: the callback may schedule others, or cause a tick of its own.
  const CallbackRecord record = std::move(*due);
  callbacks_.erase(due);
  record.callback(record.param);
}

}  // namespace vendrel

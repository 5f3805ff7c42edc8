#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/engine_time.h"
#include "core/var.h"
#include "vendrel/session.h"

namespace vendrel {

class ICommOwner;
class CHubHandle;

/// With a jackpot's id, the session's custom value that marks the jackpot as one that the movie calculates.
inline constexpr char kCalculableJackpotPrefix[] = "jackpot_calculable_";

/// A movie's window onto the jackpot values that the hub keeps. Host thread only; without services it does nothing.
///
/// A key is a jackpot's id or, for a jackpot that the movie calculates itself, the id, "|" and the session id.
class CHubJackpots {
 public:
  CHubJackpots(CHubHandle* services, GameMode mode, ICommOwner& game);

  /// Adds a jackpot to the ticker list, for good. An empty id is ignored.
  void Listen(const std::string& id);

  /// The rebuilt ticker list: id, instance and value for each jackpot value, all in one flat list. Null when nothing is
  /// listened to or the last list is younger than the option "jackpots_update_interval". Valid until the next call.
  const IQMVar* Update();

  /// Reports a value. A calculable jackpot that the hub does not have yet is made from its plain one instead.
  void UpdateTicker(const std::string& key, std::int64_t instance, std::int64_t value);

  /// Keeps an instance out of the ticker list until it has been unlocked as often.
  void LockTicker(const std::string& key, std::int64_t instance);
  void UnlockTicker(const std::string& key, std::int64_t instance);

 private:
  std::string KeyOf(const std::string& id) const;
  void AppendJackpot(const std::string& id);

  ICommOwner& game_;
  CHubHandle* services_;
  GameMode mode_;
  std::set<std::string> listened_ids_;
  CQMVar ticker_list_;
  std::optional<EngineTime> last_update_;
  std::map<std::pair<std::string, std::int64_t>, int> ticker_locks_;
};

}  // namespace vendrel

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/engine_time.h"

namespace vendrel {

/// The player's options as the movie gets them.
inline constexpr std::size_t kFlashOptionCount = 13;
using FlashOptions = std::array<std::string, kFlashOptionCount>;

/// What the mini game remembers, by topic. The movie's methods write it, and the periodic turn acts on it.
struct FlashState {
  /// What the movie has said of itself.
  struct Movie {
    bool registered = false;  ///< The periodic pushes, the focus and the promotion banners wait for this.
    bool can_close = true;    ///< No round is running.
    bool frozen = false;      ///< The Flash object stays disabled, for good.
    bool common_ui_hidden = false;
    bool reconnect_allowed = false;
    bool exit_pending = false;  ///< Every turn asks to leave the module.
  } movie;

  struct Load {
    std::string pending_url;  ///< Empty once the load has started, and when there is no movie.
    bool loading = true;
    std::optional<EngineTime> since;  ///< The start of a loading state that the turn is to end if it lasts too long.
  } load;

  /// What the movie was last told, so that only changes go out.
  struct Pushed {
    std::optional<FlashOptions> options;  ///< Reset it to have the next turn send them again.
    std::int64_t balance = 0;
  } pushed;

  /// The dialogs that the movie opens.
  struct Dialogs {
    /// Ids start at 1 and are never used twice.
    int NewId() { return ++last_id; }

    int last_id = 0;
    // The dialogs whose windows the turn watches; 0 for none.
    int responsible_gaming_id = 0;
    int jackpot_win_id = 0;
    std::map<std::string, std::array<int, 4>, std::less<>> game_areas;  ///< Where they belong: rectangles by name.
  } dialogs;

  struct FreeSpins {
    int spins_left = 0;
    bool window_open = false;  ///< The movie's own free-spin window.
    std::optional<EngineTime> close_at;
  } free_spins;

  /// What the movie has asked for or left with the module.
  struct Requests {
    bool session_id_given = false;       ///< Any further request for a session id opens an additional session.
    std::vector<std::string> url_packs;  ///< The names that the next turn answers, oldest first.
    std::map<std::string, std::string> variables;
  } requests;
};

}  // namespace vendrel

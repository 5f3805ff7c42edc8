// The ambient tracks that the player can choose among.

#include "core/strings.h"
#include "game/hub/hub_game.h"
#include "host/engine_handle.h"

namespace vendrel {

bool CBaseHubGame::UsesAmbientTracks() {
  if (GetInt64Option("flash_pause_ambient_tracks", 0) != 0) return false;
  const CEngine engine(*this);
  return engine && engine->FindSound("ambient_track0") > 0;
}

void CBaseHubGame::GetAmbientTracks(std::vector<std::string>& tracks) {
  CBaseGame::GetAmbientTracks(tracks);
  if (UsesAmbientTracks()) tracks.push_back(ConcatNumber("ambient_track", StringToInt(GetValue("music_track"))));
}

void CBaseHubGame::RestartMusic() {
  if (!UsesAmbientTracks()) {
    PlayMusic(GetMusicTrack());
    return;
  }
  std::vector<std::string> tracks;
  GetAmbientTracks(tracks);
  PlayMusicTracks(tracks);
}

}  // namespace vendrel

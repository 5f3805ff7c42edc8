// Sounds, dealer voices and music, each behind the player's switch for it.

#include <cstddef>
#include <utility>

#include "core/strings.h"
#include "game/base/base_game.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr char kSoundsSwitch[] = "sounds";
constexpr char kMusicSwitch[] = "music";
constexpr char kVoicesSwitch[] = "dealervoices";

// Arguments of IEngine::PlaySound.
constexpr int kOnce = 0;
constexpr int kLooping = 1;
constexpr int kNoFlags = 0;
constexpr int kAttentionFlags = 1;

}  // namespace

bool CBaseGame::IsSwitchedOn(const std::string& name) {
  // An option whose text converts to 0 counts as switched off.
  return StringToInt(GetValue(name)) != 0;
}

// With no engine, or with sounds switched off, the caller gets `previous` back, so a handle that
// it stores from the result stays as it was.
int CBaseGame::PlaySound(const std::string& name, int previous, int loop, int flags) {
  const CEngine host{*this};
  return host && IsSwitchedOn(kSoundsSwitch) ? host->PlaySound(name.c_str(), loop, flags, previous) : previous;
}

void CBaseGame::PlayClickSound() {
  PlaySound("button");
}

int CBaseGame::ControlSound(int first, int second) {
  const CEngine host{*this};
  // Here -1 stands for a call that never reached the host.
  return host && IsSwitchedOn(kSoundsSwitch) ? host->ControlSound(first, second) : -1;
}

int CBaseGame::PlayDealerVoice(const std::string& name, int previous, int flags) {
  // Cleared before the switch is looked at, so that a voice which is skipped does not leave the
  // result of an earlier one behind.
  dealer_voice_.found = 0;
  const CEngine host{*this};
  if (!host || !IsSwitchedOn(kVoicesSwitch)) return previous;

  std::string voice;
  if (const int set = StringToInt(GetValue("dealervoiceset")); set != 0) {
    voice = ConcatNumber("alt", set) + "_" + name;
    dealer_voice_.found = host->FindSound(voice.c_str());
  }
  // Reached with set 0 as well as when the chosen set lacks this voice. The plain name is played
  // below even if this lookup gives 0 too.
  if (dealer_voice_.found == 0) {
    voice = name;
    dealer_voice_.found = host->FindSound(voice.c_str());
  }
  const int handle = host->PlaySound(voice.c_str(), kOnce, flags, previous);
  // The record keeps the older handle when nothing started, while the caller is told kNoSound.
  dealer_voice_.handle = handle == kNoSound ? previous : handle;
  return handle;
}

void CBaseGame::GetAmbientTracks(std::vector<std::string>& tracks) {
  // Appended, so tracks already in the list come first and "ambient" ends up as the one that
  // PlayMusicTracks loops.
  tracks.insert(tracks.end(), {"intro", "ambient"});
}

// The last track alone identifies the music: a further call with the same last track leaves what
// is playing alone, even if the tracks before it differ.
int CBaseGame::PlayMusicTracks(const std::vector<std::string>& tracks) {
  const CEngine host{*this};
  if (!host) return music_.handle;

  const std::string last = tracks.empty() ? std::string() : tracks.back();
  // Only a suffix makes a track ambient: the one named just "ambient" counts as music.
  const bool wanted = !last.empty() && IsSwitchedOn(GetNameSuffix(last) == "ambient" ? kSoundsSwitch : kMusicSwitch);
  // The name is stored even when the switch is off. Once it is on again, the same call finds no
  // handle and starts the music.
  const bool changed = std::exchange(music_.track, last) != last;
  if (!wanted || changed) StopMusic();
  if (!wanted || music_.handle != kNoSound) return music_.handle;

  // Each track is started with the handle of the one before it, which it then follows.
  for (std::size_t i = 0; i + 1 < tracks.size(); ++i) {
    const int handle = host->PlaySound(tracks[i].c_str(), kOnce, kNoFlags, music_.handle);
    // A track that gives no sound is passed over, and the next one follows the last handle that
    // worked.
    if (handle != kNoSound) music_.handle = handle;
  }
  music_.handle = host->PlaySound(last.c_str(), kLooping, kNoFlags, music_.handle);
  return music_.handle;
}

int CBaseGame::PlayMusic(const std::string& track) {
  return PlayMusicTracks({track});
}

void CBaseGame::StopMusic() {
  // The handle is cleared before the host is called, so that a nested call finds nothing left to
  // stop.
  const int handle = std::exchange(music_.handle, kNoSound);
  if (const CEngine host{*this}; host && handle != kNoSound) host->StopSound(handle);
}

bool CBaseGame::RequestAttention(bool urgent) {
  // This goes straight to the host and so does not depend on the "sounds" switch.
  if (const CEngine host{*this}) host->PlaySound("attention", kOnce, kAttentionFlags, kNoSound);
  if (const auto window = CObject(*this, kRootName).GetWindowObject()) window->RequestAttention(urgent ? 1 : 0);
  return true;
}

}  // namespace vendrel

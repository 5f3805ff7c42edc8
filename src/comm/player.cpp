#include "comm/player.h"

#include "comm/hub.h"

namespace vendrel {

CHubPlayer::CHubPlayer(const CHub& hub, const std::string& player_code, const std::string& currency,
                       const std::string& balance_name, bool real_money)
    : services_(hub.GetServices()),
      balance_(hub, player_code, currency, balance_name, real_money),
      player_code_(player_code) {}

std::string CHubPlayer::GetProperty(const std::string& key) const {
  if (!services_) return {};
  const CHubLock lock(services_);
  const char* text = nullptr;
  return services_->GetPlayerProperty(player_code_.c_str(), key.c_str(), &text) == kHubOk && text ? text : "";
}

}  // namespace vendrel

// The answers of the platform and the hub, on their way into the movie.

#include "comm/openapi/envelope.h"
#include "comm/openapi/messages/game.h"
#include "comm/openapi/platform.h"
#include "features/flash/flash_mini_game.h"

namespace vendrel {

// The platform's message goes to the movie whole, as one argument holding the JSON text of its
// wrapper.
void CFlashMiniGame::ForwardPlatformMessage(openapi::IIncoming& incoming) {
  CallFlash("flProcessOpenapiMessage", VarList({openapi::WrapperToJson(incoming.GetWrapper())}));
}

void CFlashMiniGame::OnTempToken(const IQMVar& answer) {
  CallFlash("flSetTempToken", VarList({answer.FindChild("token")}));
}

void CFlashMiniGame::OnGameFeatureSet(openapi::IIncoming& reply) {
  // A reply of another type casts to null and is dropped before the movie hears of it.
  const auto* response = dynamic_cast<const openapi::GetActivatedGameFeaturesResponse*>(&reply.GetMessage());
  if (!response) return;
  CQMVar features;
  for (const std::string& feature : response->GetActivatedGameFeatures()) features.Append(feature);
  // The list itself is the argument list, so two features arrive as two arguments; a reply without
  // features still makes the call.
  CallFlash("flSetGameFeatureSet", features);
}

}  // namespace vendrel

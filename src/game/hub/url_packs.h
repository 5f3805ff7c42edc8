#pragma once

#include <string>

namespace vendrel {

class CURLPack;
class ICommOwner;

/// Asks the hub for a named URL pack and blocks the host thread, in the host's wait state, for up to 30 seconds.
/// `pack` holds the request, and the answer when this is true; otherwise it is left as it was.
bool QueryUrlPack(ICommOwner& game, const std::string& name, CURLPack& pack);

}  // namespace vendrel

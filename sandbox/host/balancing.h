#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vendrel::sandbox {

/// The host operations that a module may still call once it has left the host with IEngine::LeaveModule, by their
/// names in the contract. Each only undoes what the module did before it left: it gives back an engine reference, ends
/// a wait, unlocks pixels, or takes back a browser handler. docs/hosting.md lists the same calls.
inline constexpr std::string_view kBalancingCalls[] = {"Release", "EndWait", "UnlockPixels", "DetachHandler",
                                                       "RemoveHandler"};

/// Whether an operation is one of those.
inline bool IsBalancingCall(std::string_view operation) {
  return std::find(std::begin(kBalancingCalls), std::end(kBalancingCalls), operation) != std::end(kBalancingCalls);
}

}  // namespace vendrel::sandbox

/*
 * Builds the registry of marshallers for the message classes of the platform protocol. Each
 * message namespace links its classes into a chain through their Previous types, and each Register
 * function here walks one such chain from its last class. The walk is settled at compile time, so
 * no list of classes is kept here. MakeCatalogueRegistry runs all of these functions on one new
 * registry and returns it by value.
 */
#include "comm/openapi/catalogue.h"

#include <concepts>

#include "comm/openapi/class_marshaller.h"
#include "comm/openapi/marshalling.h"
#include "comm/openapi/messages/balance.h"
#include "comm/openapi/messages/bonus.h"
#include "comm/openapi/messages/common.h"
#include "comm/openapi/messages/error.h"
#include "comm/openapi/messages/game.h"
#include "comm/openapi/messages/italy.h"
#include "comm/openapi/messages/jackpot.h"
#include "comm/openapi/messages/limits.h"
#include "comm/openapi/messages/limits_legacy.h"
#include "comm/openapi/messages/player_message.h"
#include "comm/openapi/messages/responsible_gaming.h"
#include "comm/openapi/messages/spain.h"
#include "comm/openapi/messages/vexomir.h"

namespace vendrel::openapi {
namespace {

using detail::AnyPosition;

/// Registers the class M and every class declared before it in its namespace.
template <class M>
void RegisterUpTo(MarshallerRegistry& registry) {
  // Has to be `if constexpr`: the branch is then discarded for ChainStart, which ends the
  // recursion and needs neither a Previous nor a marshaller.
  if constexpr (!std::same_as<M, detail::ChainStart>) {
    // Going back first registers in order of declaration: for a chain A, B, C, the call for C adds
    // A, then B, then C.
    RegisterUpTo<typename M::Previous>(registry);
    MarshallerRegistryAdd(registry, Marshaller<M>::Instance());
  }
}

}  // namespace

// A class added to one of the chains is picked up without a change here. A new namespace needs its
// own Register function, its header above and a call in this list.
MarshallerRegistry MakeCatalogueRegistry() {
  MarshallerRegistry registry;
  RegisterCommonMarshallers(registry);
  RegisterErrorMarshallers(registry);
  RegisterBalanceMarshallers(registry);
  RegisterBonusMarshallers(registry);
  RegisterGameMarshallers(registry);
  RegisterVexomirMarshallers(registry);
  RegisterItalyMarshallers(registry);
  RegisterLimitsMarshallers(registry);
  RegisterLimitsLegacyMarshallers(registry);
  RegisterPlayerMessageMarshallers(registry);
  RegisterResponsibleGamingMarshallers(registry);
  RegisterSpainMarshallers(registry);
  RegisterJackpotMarshallers(registry);
  return registry;
}

void RegisterCommonMarshallers(MarshallerRegistry& registry) {
  // decltype takes only the return type of LastDeclared, which is the class to start from; the
  // function is not called.
  RegisterUpTo<decltype(com_qm_casino_common::LastDeclared(AnyPosition()))>(registry);
}

void RegisterErrorMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_error::LastDeclared(AnyPosition()))>(registry);
}

void RegisterBalanceMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_platform_balance::LastDeclared(AnyPosition()))>(registry);
}

void RegisterBonusMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_platform_bonus::LastDeclared(AnyPosition()))>(registry);
}

void RegisterGameMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_platform_game::LastDeclared(AnyPosition()))>(registry);
}

void RegisterVexomirMarshallers(MarshallerRegistry& registry) {
  // This namespace has its own chain, which RegisterGameMarshallers does not cover.
  RegisterUpTo<decltype(com_qm_casino_platform_game_vexomir::LastDeclared(AnyPosition()))>(registry);
}

void RegisterItalyMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_platform_italy::LastDeclared(AnyPosition()))>(registry);
}

void RegisterLimitsMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_platform_limits::LastDeclared(AnyPosition()))>(registry);
}

void RegisterLimitsLegacyMarshallers(MarshallerRegistry& registry) {
  // Separate from the chain of com_qm_casino_platform_limits, so both functions are needed to
  // register the two sets of limits messages.
  RegisterUpTo<decltype(com_qm_casino_platform_limits_legacy::LastDeclared(AnyPosition()))>(registry);
}

void RegisterPlayerMessageMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_platform_playermessage::LastDeclared(AnyPosition()))>(registry);
}

void RegisterResponsibleGamingMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_platform_responsiblegaming::LastDeclared(AnyPosition()))>(registry);
}

void RegisterSpainMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_platform_spain::LastDeclared(AnyPosition()))>(registry);
}

void RegisterJackpotMarshallers(MarshallerRegistry& registry) {
  RegisterUpTo<decltype(com_qm_casino_platform_jackpot::LastDeclared(AnyPosition()))>(registry);
}

}  // namespace vendrel::openapi

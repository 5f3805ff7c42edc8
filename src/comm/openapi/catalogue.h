#pragma once

#include "comm/openapi/message.h"

namespace vendrel::openapi {

/// A registry of every class under messages/.
MarshallerRegistry MakeCatalogueRegistry();

// Each of these enters the classes of one namespace.
void RegisterCommonMarshallers(MarshallerRegistry& registry);
void RegisterErrorMarshallers(MarshallerRegistry& registry);
void RegisterBalanceMarshallers(MarshallerRegistry& registry);
void RegisterBonusMarshallers(MarshallerRegistry& registry);
void RegisterGameMarshallers(MarshallerRegistry& registry);
void RegisterVexomirMarshallers(MarshallerRegistry& registry);
void RegisterItalyMarshallers(MarshallerRegistry& registry);
void RegisterLimitsMarshallers(MarshallerRegistry& registry);
void RegisterLimitsLegacyMarshallers(MarshallerRegistry& registry);
void RegisterPlayerMessageMarshallers(MarshallerRegistry& registry);
void RegisterResponsibleGamingMarshallers(MarshallerRegistry& registry);
void RegisterSpainMarshallers(MarshallerRegistry& registry);
void RegisterJackpotMarshallers(MarshallerRegistry& registry);

}  // namespace vendrel::openapi

#pragma once

#include "core/var.h"

// Where the player's choice not to see a notification again is kept. The record's "donotshow_option" decides:
//
//     "global", "module"          in a host setting, for all games or for this one
//     "reg_global", "reg_module"  in the host's registry, likewise
//     "off", or anything else     nowhere
//
// Notifications of one "donotshow_group" share a choice. In the setting, one without a type goes by its text instead.
// A group names a node of the host's, so one that is no plain name (IsPlainName) keeps no choice: the notification
// is shown each time, and a choice made in it is logged as not stored.

namespace vendrel {

class CBaseHubGame;
class CEngine;

/// The option under which the window offers no such choice.
inline constexpr char kDoNotShowOff[] = "off";
/// Ends the name of every choice in the registry.
inline constexpr char kDoNotShowSuffix[] = "_donotshow";

/// The host's own node that holds the record's choice. Null when the choice is kept nowhere, when the module has left,
/// and when the node is missing and not to be created. The record is read before the host is called, so it may be an
/// entry of a list that a nested call changes.
IQMVar* GetDoNotShowVar(const IQMVar& record, CBaseHubGame& game, bool create);

/// Whether the player has turned the notification off.
bool IsDoNotShowStored(CBaseHubGame& game, const IQMVar& record);

/// The top of the host's registry; null for an empty handle.
IQMVar* GetRegistryRoot(const CEngine& engine);

/// The node that a list of names leads to. Null for a null root, an empty list, or a missing node unless `create`.
IQMVar* FollowVarPath(IQMVar* root, bool create, const IQMVar& path);

}  // namespace vendrel

#pragma once

#include <string_view>

#include "host/engine_handle.h"
#include "vendrel/graph_object.h"

// Questions about the tree of skin objects. Every object passed here may be null, and each is an identity: what these
// reach of it they reach through the owner's handles, so that nothing here reaches the host once the module has left,
// also when it leaves inside one of the calls that they make.

namespace vendrel {

/// The object's name; empty for null and once the module has left, also when it leaves while the host answers. Valid
/// as long as the object.
std::string_view NameOf(IEngineSource& owner, const IGraphObject* object);

/// The host object behind a widget; any other object as it is, and every object once the module has left, since telling
/// a widget apart asks the host.
const IGraphObject* ToHostObject(IEngineSource& owner, const IGraphObject* object);

/// The first host object of that name under `parent` (in the whole skin when that is null), or null.
const IGraphObject* FindFirstObject(const CEngine& engine, const TextArg& name, const IGraphObject* parent,
                                    bool all_modules = false);

/// The nearest object above this one with exactly that name, or null.
const IGraphObject* FindAncestorByName(IHostOwner& owner, const IGraphObject* object, std::string_view name);

/// Whether `ancestor` is the object or lies above it. A widget counts as its host object.
bool IsDescendantOf(IHostOwner& owner, const IGraphObject* object, const IGraphObject* ancestor);

/// The same, but every object on the way is looked up as a CObject and asked through its widget.
bool IsDescendantOfViaLookup(IHostOwner& owner, const IGraphObject* object, const IGraphObject* ancestor);

/// The object's position in the coordinates of `ancestor`; in those of the whole tree when that is not above it.
Point GetPositionRelativeTo(IHostOwner& owner, const IGraphObject* ancestor, const IGraphObject* object);

}  // namespace vendrel

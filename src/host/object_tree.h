#pragma once

#include <string_view>

#include "host/engine_handle.h"
#include "vendrel/graph_object.h"

// Questions about the tree of skin objects. Every object passed here may be null. Those that walk the tree go through
// the owner's handles, so that a walk reaches nothing once the module has left the host.

namespace vendrel {

/// The object's name; empty for null. Valid as long as the object.
std::string_view NameOf(IGraphObject* object);

/// The host object behind a widget; any other object as it is.
IGraphObject* ToHostObject(IGraphObject* object);

/// The first host object of that name under `parent` (in the whole skin when that is null), or null.
IGraphObject* FindFirstObject(const CEngine& engine, const TextArg& name, IGraphObject* parent,
                              bool all_modules = false);

/// The nearest object above this one with exactly that name, or null.
IGraphObject* FindAncestorByName(IHostOwner& owner, IGraphObject* object, std::string_view name);

/// Whether `ancestor` is the object or lies above it. A widget counts as its host object.
bool IsDescendantOf(IHostOwner& owner, IGraphObject* object, IGraphObject* ancestor);

/// The same, but every object on the way is looked up as a CObject and asked through its widget.
bool IsDescendantOfViaLookup(IHostOwner& owner, IGraphObject* object, IGraphObject* ancestor);

/// The object's position in the coordinates of `ancestor`; in those of the whole tree when that is not above it.
Point GetPositionRelativeTo(IHostOwner& owner, IGraphObject* ancestor, IGraphObject* object);

}  // namespace vendrel

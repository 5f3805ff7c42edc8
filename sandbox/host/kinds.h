#pragma once

#include <memory>
#include <vector>

#include "sandbox/host/facet.h"

namespace vendrel::sandbox {

/// Throws Error unless this is an object's entry in a skin, with known members of the right types.
void CheckEntry(const Var& entry);

/// The facets for the words of the entry's "kind". Throws Error for an unknown word.
std::vector<std::unique_ptr<Facet>> MakeFacets(Object& object, const Var& entry);

}  // namespace vendrel::sandbox

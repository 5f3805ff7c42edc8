#pragma once

#include <utility>

namespace vendrel {

/// Puts `value` into `member` and only then destroys what the member held. An owner whose destructor calls the host or
/// the hub (a query that gives its request back, a window that hides itself) may let a call nest there; that call
/// finds the member already holding its new value, and whatever it puts there in turn is kept, never overwritten nor
/// lost. Not every assignment, reset or clear of the standard library keeps this order. `Replace(member, {})` empties
/// the member.
template <typename T, typename U = T>
void Replace(T& member, U&& value) {
  const T old = std::exchange(member, std::forward<U>(value));
}

}  // namespace vendrel

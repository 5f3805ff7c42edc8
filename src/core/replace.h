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

/// Empties a container for good, as a teardown must before what its entries release goes: takes all that it holds
/// out, hands that to `release` and destroys it, and does the same with whatever a call nesting in either put into
/// the member meanwhile, until the member stays empty.
///
///     ReleaseAll(sessions, [&](const auto& ids) { for (const auto& id : ids) hub->CloseSession(id.c_str()); });
template <typename T, typename Release>
void ReleaseAll(T& member, Release release) {
  while (!member.empty()) {
    const T old = std::exchange(member, T{});
    release(old);
  }
}

/// The same for entries whose destructors release what they hold.
template <typename T>
void ReleaseAll(T& member) {
  ReleaseAll(member, [](const T&) {});
}

}  // namespace vendrel

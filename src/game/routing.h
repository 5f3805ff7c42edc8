#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/strings.h"
#include "host/object_tree.h"
#include "vendrel/events.h"
#include "vendrel/var.h"

// Routing of events through a table, for the game classes and the features:
//
//     static constexpr Route<CSideBar> kRoutes[] = {
//         {Event::Click, "button_sidebar", &CSideBar::OnToggle},
//         {Event::Click, "button_tab*", &CSideBar::OnTab},
//     };
//     return RouteEvent(*this, kRoutes, source, event, param).value_or(kNotHandled);
//
// A table that stands inside a member function may name private handlers.

namespace vendrel {

/// One row: which handler takes an event from the objects of a name.
template <typename Target>
struct Route {
  Event event;
  /// The exact name of the source or, when it holds a "*", a pattern for WildcardMatch.
  std::string_view name;
  int (Target::*handler)(const IGraphObject* source, const IQMVar& param);
};

/// Whether an object's name fits the name or pattern of a row.
inline bool MatchesRouteName(std::string_view pattern, std::string_view name) {
  return pattern.find('*') == std::string_view::npos ? pattern == name : WildcardMatch(pattern, name);
}

/// Runs the handler of the first row that fits and gives its answer, which may be kNotHandled; gives nothing when no
/// row fits. Allocates nothing, and asks for the source's name only when some row has the event's code.
template <typename Target, std::size_t N>
std::optional<int> RouteEvent(IEngineSource& owner, Target& target, const Route<Target> (&routes)[N],
                              const IGraphObject* source, Event event, const IQMVar& param) {
  std::optional<std::string_view> name;
  for (const Route<Target>& route : routes) {
    if (route.event != event) continue;
    if (!name) name = NameOf(owner, source);
    if (MatchesRouteName(route.name, *name)) return (target.*route.handler)(source, param);
  }
  return std::nullopt;
}

}  // namespace vendrel

#pragma once

#include <cstddef>

#include "vendrel/events.h"
#include "vendrel/graph_object.h"
#include "vendrel/var.h"

namespace vendrel {

/// A row of a widget's event table: an event code and the handler that takes it.
template <typename Widget>
struct EventRoute {
  Event event;
  int (Widget::*handler)(const IGraphObject* source, const IQMVar& param);
};

/// Calls the widget's handler for the event, the override of a virtual one included, and returns its answer;
/// kNotHandled when no row names the event.
template <typename Widget, std::size_t kCount>
int RouteEvent(Widget& widget, const EventRoute<Widget> (&routes)[kCount], const IGraphObject* source, Event event,
               const IQMVar& param) {
  for (const EventRoute<Widget>& route : routes) {
    if (route.event == event) return (widget.*route.handler)(source, param);
  }
  return kNotHandled;
}

}  // namespace vendrel

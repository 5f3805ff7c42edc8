/*
 * Passes the events a sandbox host raises to the widget registry and then to a test's own handler,
 * and records widget requests in the host's transcript. The constructor binds OnObjectEvent as the
 * host's sink, so the host must outlive this object. OnObjectEvent and RouteObjectEvent share
 * depth_, which tells an outermost event from a nested one.
 */
#include "tests/support/test_owner.h"

#include "host/object.h"
#include "host/object_tree.h"
#include "host/widgets/component_types.h"

namespace vendrel {

TestOwner::TestOwner(sandbox::Host& host) : host_(host) {
  host_.SetEventSink(std::bind_front(&TestOwner::OnObjectEvent, this));
}

TestOwner::~TestOwner() {
  // The sink holds a bare this, so it is cleared before the members are destroyed; events raised
  // during their teardown no longer arrive here.
  host_.SetEventSink(nullptr);
}

int TestOwner::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  if (closed) return kHandled;
  ++depth_;
  if (event == Event::Create && NameOf(*this, source) == kRootName) {
    RegisterBaseComponentTypes(registry_);
    registry_.CreateObjects(source);
  }
  // A host event at depth 1 goes to the registry first; one raised while that runs arrives at
  // depth 2 and goes straight to on_event.
  int result = depth_ == 1 ? registry_.DispatchEvent(source, event, param) : kNotHandled;
  if (result == kNotHandled && on_event) result = on_event(const_cast<IGraphObject*>(source), event, param);
  --depth_;
  return result;
}

int TestOwner::RouteObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  host_.transcript().Record("game", "RouteObjectEvent", NameOf(*this, source), event, param);
  // The event counts as nested even when a test called the widget directly.
  ++depth_;
  int result = registry_.DispatchEvent(source, event, param);
  // depth_ is at least 2 here, so OnObjectEvent skips a second dispatch and tries on_event.
  if (result == kNotHandled) result = OnObjectEvent(source, event, param);
  --depth_;
  return result;
}

int TestOwner::OnCommand(const IGraphObject* source, const IQMVar& command) {
  host_.transcript().Record("game", "OnCommand", NameOf(*this, source), command);
  return kHandled;
}

void TestOwner::DismissMessageBoxes(const std::string& key, const std::string& value) {
  host_.transcript().Record("game", "DismissMessageBoxes", key, value);
  if (on_dismiss) on_dismiss(key, value);
}

int TestOwner::PlaySound(const std::string& name, int previous, int, int) {
  host_.transcript().Record("game", "PlaySound", name);
  return previous;
}

std::string TestOwner::FormatAmount(std::int64_t amount, AmountStyle style, const std::string& outer_template) {
  return amounts.FormatAmount(amount, style, outer_template);
}

void TestOwner::TrackEvent(int kind, const std::string& category, const std::string& action, const std::string& label,
                           std::int64_t value) {
  host_.transcript().Record("game", "TrackEvent", kind, category, action, label, value);
}

void TestOwner::OnDialogShown(const std::string& box_name, const std::string& message_id, int type) {
  host_.transcript().Record("game", "OnDialogShown", box_name, message_id, type);
}

}  // namespace vendrel

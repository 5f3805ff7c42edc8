#include "host/widgets/component_types.h"

#include <vector>

#include "host/smart_object_registry.h"
#include "host/widgets/trigger_box.h"

namespace vendrel {
namespace {

struct ComponentType {
  const char* name;
  CreateWidgetFunction create;
  /// The events that the type's widgets get from every object.
  std::vector<Event> listen;
};

}  // namespace

void RegisterBaseComponentTypes(CSmartObjectRegistry& registry) {
  using enum Event;
  const ComponentType types[] = {
      {kPlainComponentType, CSmartObjectMaker<CSmartObject>::Create, {}},
      {"trigger", CSmartObjectMaker<CTriggerBox>::Create, {Resize}},
  };
  for (const ComponentType& type : types) {
    registry.RegisterMaker(kBaseComponentGroup, type.name, type.create, type.listen);
  }
}

}  // namespace vendrel

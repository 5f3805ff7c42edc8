/*
 * Answers questions about names, ancestry and position, mostly by stepping a handle upwards from
 * parent to parent. A widget and its host object are two pointers for one skin object, so
 * comparisons are made between host objects, which ToHostObject supplies. A walk ends at its goal
 * or when the handle becomes empty.
 */
#include "host/object_tree.h"

#include "host/object.h"
#include "host/smart_graph_object.h"

namespace vendrel {

std::string_view NameOf(IEngineSource& owner, const IGraphObject* object) {
  if (!object) return "";
  const char* name = CHostObject(owner, object)->GetName();
  // A string_view must not be built from a null pointer.
  return name ? name : "";
}

const IGraphObject* ToHostObject(IEngineSource& owner, const IGraphObject* object) {
  if (owner.HasLeft()) return object;
  const CSmartGraphObject* widget = CSmartGraphObject::FromProxy(object);
  return widget ? widget->host().get() : object;
}

const IGraphObject* FindFirstObject(const CEngine& engine, const TextArg& name, const IGraphObject* parent,
                                    bool all_modules) {
  if (!engine) return nullptr;
  // Asking which host object a widget stands for may call the host, and the module may leave inside that call: the
  // engine is looked at again afterwards.
  IGraphObject* const host_parent = const_cast<IGraphObject*>(ToHostObject(*engine.owner(), parent));
  if (!engine) return nullptr;
  IGraphObject* found = nullptr;
  const int count = engine->FindObjects(name.c_str(), host_parent, &found, 1, /*first_option=*/false,
                                        /*second_option=*/true, all_modules);
  // Only one slot was offered, so any positive count, also one above 1, means that it was filled.
  return count > 0 ? found : nullptr;
}

const IGraphObject* FindAncestorByName(IHostOwner& owner, const IGraphObject* object, std::string_view name) {
  // Starts at the parent, so the object itself is never the answer. When no name matches, the last
  // handle is empty and yields null.
  CGraphObject ancestor = CGraphObject(owner, object).HostParent();
  while (ancestor && ancestor.GetName() != name) ancestor = ancestor.HostParent();
  return ancestor.get();
}

bool IsDescendantOf(IHostOwner& owner, const IGraphObject* object, const IGraphObject* ancestor) {
  const IGraphObject* goal = ToHostObject(owner, ancestor);
  for (CGraphObject step(owner, ToHostObject(owner, object)); step; step = step.HostParent()) {
    // A null goal matches nothing, since the loop only runs while the handle holds an object.
    if (step.get() == goal) return true;
  }
  return false;
}

bool IsDescendantOfViaLookup(IHostOwner& owner, const IGraphObject* object, const IGraphObject* ancestor) {
  const IGraphObject* goal = ToHostObject(owner, ancestor);
  // Each step makes a CObject, which can create widgets on the way, unlike IsDescendantOf.
  // Parent() asks the widget, so a widget with its own answer can steer the walk. The comparison
  // uses host() because get() may be the widget.
  for (CObject step(owner, object); step; step = step.Parent()) {
    if (step.host() == goal) return true;
  }
  return false;
}

Point GetPositionRelativeTo(IHostOwner& owner, const IGraphObject* ancestor, const IGraphObject* object) {
  const IGraphObject* origin = ToHostObject(owner, ancestor);
  Point sum;
  // The ancestor's own position is left out. A button at (5, 6) in a panel at (10, 20) directly
  // under the ancestor gives (15, 26), and the ancestor itself gives (0, 0).
  for (CGraphObject step(owner, object); step && ToHostObject(owner, step.get()) != origin; step = step.HostParent()) {
    const Point position = step.GetPosition();
    sum.x += position.x;
    sum.y += position.y;
  }
  return sum;
}

}  // namespace vendrel

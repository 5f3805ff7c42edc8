#include "host/smart_object_registry.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "host/object.h"

namespace vendrel {

CSmartObjectRegistry::~CSmartObjectRegistry() {
  // Without makers, a lookup from a widget's destructor makes no new widget.
  makers_.clear();
  DeleteWidgetsIf([](const CSmartGraphObject&) { return true; });
}

void CSmartObjectRegistry::RegisterMaker(const std::string& group, const std::string& type, CreateWidgetFunction create,
                                         std::vector<Event> listen) {
  Maker& maker = makers_[type];
  if (!maker.create) maker.create = create;
  maker.listen = std::move(listen);
  groups_[group].push_back(type);
}

void CSmartObjectRegistry::RemoveGroup(const std::string& group) {
  const auto removed = groups_.extract(group);
  if (!removed) return;
  for (const std::string& type : removed.mapped()) {
    DeleteWidgetsIf([&](const CSmartGraphObject& widget) { return widget.type() == type; });
    if (const auto maker = makers_.find(type); maker != makers_.end()) maker->second.listen.clear();
  }
}

void CSmartObjectRegistry::DeleteWidgetsIf(const std::function<bool(const CSmartGraphObject&)>& condition) {
  // It runs as the module is taken down, so it allocates nothing: the widgets die in their places.
  const auto doomed = [&](const std::unique_ptr<CSmartGraphObject>& widget) { return widget && condition(*widget); };
  // The first destructor runs only when no table of the registry leads to any of these widgets.
  const std::size_t count = widgets_.size();
  for (std::size_t i = 0; i < count; ++i) {
    CSmartGraphObject* widget = widgets_[i].get();
    if (!doomed(widgets_[i])) continue;
    autosize_list_.erase(widget);
    for (auto& [event, listeners] : listeners_) std::erase(listeners, widget);
    widget_of_.erase(&widget->host_);
  }
  // By index and in the order of creation; a destructor may make a widget, which is kept.
  for (std::size_t i = 0; i < count; ++i) {
    if (doomed(widgets_[i])) std::unique_ptr<CSmartGraphObject>(std::move(widgets_[i])).reset();
  }
  std::erase(widgets_, nullptr);
}

void CSmartObjectRegistry::CreateObjects(const IGraphObject* root) {
  CreateObjectTree(CGraphObject(owner_, root));
}

void CSmartObjectRegistry::CreateObjectTree(const CGraphObject& object) {
  const std::string_view type = object.GetProperty(kComponentTypeKey).GetString();
  if (!type.empty() && object) CreateSmartObject(*object.get(), type);
  for (int i = 0; i < object.GetChildCount(); ++i) CreateObjectTree(object.HostChild(i));
}

CSmartGraphObject* CSmartObjectRegistry::GetSmartObject(const IGraphObject* object, std::string_view type) {
  if (!object || owner_.HasLeft()) return nullptr;
  if (CSmartGraphObject* widget = CSmartGraphObject::FromProxy(object)) return widget;
  if (const auto known = widget_of_.find(object); known != widget_of_.end()) return known->second;
  return !type.empty() && LiesUnderRoot(*object) ? CreateSmartObject(*object, type) : nullptr;
}

bool CSmartObjectRegistry::LiesUnderRoot(const IGraphObject& object) {
  CGraphObject top(owner_, &object);
  while (CGraphObject parent = top.HostParent()) top = parent;
  // Not a CObject: "ROOT" may ask for a widget itself, and looking for that one would lead back here.
  return top && top.get() == CGraphObject(owner_, kRootName).get();
}

CSmartGraphObject* CSmartObjectRegistry::CreateSmartObject(const IGraphObject& object, std::string_view type) {
  if (const auto known = widget_of_.find(&object); known != widget_of_.end()) return known->second;
  const auto found = makers_.find(type);
  if (found == makers_.end() || owner_.HasLeft()) return nullptr;
  // From here on `type` may dangle: it often lies in the object's properties, which a constructor may replace.
  const auto& [type_name, maker] = *found;

  // Constructors look up their parts, and a skin may make those lead back to this object.
  widget_of_[&object] = nullptr;
  std::unique_ptr<CSmartGraphObject> made = maker.create(object, owner_);
  CSmartGraphObject* widget = widgets_.emplace_back(std::move(made)).get();
  widget_of_[&object] = widget;
  widget->type_ = type_name;

  for (const Event event : maker.listen) {
    std::vector<CSmartGraphObject*>& listeners = listeners_[event];
    if (listeners.empty() || listeners.back() != widget) listeners.push_back(widget);
  }
  widget->InitFromConfig(widget->host()->GetProperties(), /*reconfigure=*/false, this);
  return widget;
}

int CSmartObjectRegistry::DispatchEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  const auto ends_event = [this](int answer) { return answer != kNotHandled || owner_.HasLeft(); };
  if (ends_event(kNotHandled)) return kHandled;

  CSmartGraphObject* own = GetSmartObject(source);
  if (own && ends_event(own->OnEvent(source, event, param))) return kHandled;

  const auto found = listeners_.find(event);
  if (found == listeners_.end()) return kNotHandled;
  // By index, because a handler's lookups may add listeners.
  const std::vector<CSmartGraphObject*>& listeners = found->second;
  for (std::size_t i = 0, count = listeners.size(); i < std::min(count, listeners.size()); ++i) {
    if (ends_event(listeners[i]->OnBroadcastEvent(source, event, param))) return kHandled;
  }
  return kNotHandled;
}

void CSmartObjectRegistry::Register(ISmartGraphObject& widget, std::string_view list) {
  if (list == "autosize") autosize_list_.insert(&widget);
}

}  // namespace vendrel

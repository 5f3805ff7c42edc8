/*
 * Forwards a widget's calls to the host object it stands for, and configures that object from
 * property trees in a reversible way. InitFromConfig applies each key through ConfigureKey, which
 * saves the original value first, and then restores the saved keys that the new tree leaves out.
 * With `reconfigure` set it goes on to the children, whose widgets run the same method with their
 * own entry, down through the tree.
 */
#include "host/smart_graph_object.h"

#include "host/object.h"
#include "host/object_tree.h"
#include "host/skin_values.h"
#include "host/smart_object_registry.h"
#include "host/widget_properties.h"

namespace vendrel {
namespace {

/// The name under which a parent's "children" list knows this child.
std::string ConfigurationId(const CHostObject& child) {
  // The template id goes before the object's name, so several children can share one entry.
  const char* id = child->GetProperties().FindChild("id_template").GetString();
  return *id ? id : std::string(NameOf(*child.owner(), child.get()));
}

// The first entry with the id wins. The result points into `entries` and is valid only as long as
// that tree.
const IQMVar* FindEntry(const IQMVar& entries, std::string_view id) {
  for (int i = 0, count = entries.GetChildCount(); i < count; ++i) {
    const IQMVar& entry = entries.FindChildAt(i);
    if (id == entry.FindChild("id").GetString()) return &entry;
  }
  return nullptr;
}

}  // namespace

// host() is already called for the saved position and size, so host_ must be declared ahead of
// them in the class.
CSmartGraphObject::CSmartGraphObject(const IGraphObject& object, IHostOwner& owner)
    : host_(const_cast<IGraphObject&>(object)),
      owner_(owner),
      saved_position_(host()->GetPosition()),
      saved_size_(host()->GetSize()) {}

CSmartGraphObject* CSmartGraphObject::FromProxy(const IGraphObject* object) {
  // The cast is unchecked and relies on every ISmartGraphObject being a CSmartGraphObject.
  return static_cast<CSmartGraphObject*>(QueryInterface<ISmartGraphObject>(const_cast<IGraphObject*>(object)));
}

int CSmartGraphObject::OnEvent(const IGraphObject*, Event, const IQMVar&) {
  return kNotHandled;
}

int CSmartGraphObject::OnBroadcastEvent(const IGraphObject*, Event, const IQMVar&) {
  return kNotHandled;
}

void* CSmartGraphObject::GetInterface(InterfaceId id) {
  // A void pointer carries no type, so each answer is first cast to the exact base that the caller
  // will read it as. Other interfaces come from the host object and bypass the widget.
  if (id == InterfaceId::Object) return static_cast<IGraphObject*>(this);
  if (id == InterfaceId::SmartObject) return static_cast<ISmartGraphObject*>(this);
  return host()->GetInterface(id);
}

int CSmartGraphObject::SetSize(int width, int height) {
  host()->SetSize(width, height);
  return 0;
}

int CSmartGraphObject::SetPosition(int x, int y) {
  host()->SetPosition(x, y);
  return 0;
}

void CSmartGraphObject::InitFromConfig(const IQMVar& properties, bool reconfigure, IObjectRegister* registry) {
  // `properties` is often the host object's own tree, which applying a key may replace.
  const CQMVar config(properties);

  for (int i = 0, count = config.GetChildCount(); i < count; ++i) {
    const char* key = config.GetChildName(i);
    // "id" is no property of the object; FindEntry uses it to match an entry to a child.
    if (std::string_view(key) != "id") ConfigureKey(key, config.FindChild(key), registry);
  }
  // If one tree sets "a" and the next sets only "b", "a" goes back to its original here. The saved
  // value is kept, so this works again after any later tree.
  for (const auto& [key, original] : saved_properties_) {
    if (!config.HasChild(key.c_str())) ApplyProperty(*this, key, original, EmptyVar());
  }
  if (reconfigure) ConfigureChildren(config.FindChild("children"), registry);
}

void CSmartGraphObject::ConfigureKey(const char* key, const IQMVar& value, IObjectRegister* registry) {
  if (std::string_view(key) == "register") {
    if (registry) registry->Register(*this, value.GetString());
    return;
  }
  auto saved = saved_properties_.find(key);
  // Read only when a key is first seen, and before it is applied. A later read would take a
  // configured value for the original.
  if (saved == saved_properties_.end()) saved = saved_properties_.emplace(key, ReadProperty(*this, key, value)).first;
  ApplyProperty(*this, key, value, saved->second);
}

void CSmartGraphObject::ConfigureChildren(const IQMVar& entries, IObjectRegister* registry) {
  // Each child is read through a handle, so that a leave inside one read stops the next.
  for (int i = 0; i < host()->GetChildCount(); ++i) {
    const CHostObject child(owner_, host()->GetChild(i));
    const std::string id = child ? ConfigurationId(child) : "";
    if (id.empty()) continue;

    const IQMVar* entry = FindEntry(entries, id);
    CSmartGraphObject* widget = owner_.GetRegistry().GetSmartObject(child.get(), entry ? kPlainComponentType : "");
    // A widget without an entry is configured with an empty tree, which puts back whatever an
    // earlier entry changed, in its children too.
    if (widget) widget->InitFromConfig(entry ? *entry : EmptyVar(), /*reconfigure=*/true, registry);
  }
}

void CSmartGraphObject::ApplyAutoSize(const IQMVar& settings) {
  const auto rule = [&](const char* name) { return settings.FindChild(name).GetInt(); };
  // The host takes the horizontal pair before the vertical one.
  host()->SetAutoSize(rule("left"), rule("width"), rule("top"), rule("height"));
}

bool CSmartGraphObject::IsDefaultVisible() {
  const IQMVar& value = GetProperties().FindChild(kDefaultVisibleKey);
  // An integer counts only when it is exactly 1, so 2 means hidden. Any other type has to read
  // "yes".
  return value.GetType() == VarType::Int ? value.GetInt() == 1 : IsYes(value);
}

bool CSmartGraphObject::FitsInRect(const Rect& rect, int /*count*/) {
  // The corner is measured from the root object, so `rect` has to be in the root's coordinates
  // too.
  const Point corner = GetPositionRelativeTo(owner_, CGraphObject(owner_, kRootName).get(), host().get());
  return RectHolds(rect, corner, host()->GetSize());
}

}  // namespace vendrel

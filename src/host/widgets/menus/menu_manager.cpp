/*
 * Turns a tree of skin objects into menus and entries, then finds the entry that an event is for.
 * ParseMenus looks for menus, and for each one BuildElements walks the same subtree for entries
 * and records their objects in item_of_. OnEvent looks its source up in that map, holds back the
 * pointer's arrival where the menu has a hover delay, and treats an unmapped source as outside the
 * menus. Until Init has run the map is empty.
 */
#include "host/widgets/menus/menu_manager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "host/object_tree.h"
#include "host/skin_values.h"
#include "host/widgets/menus/menu_entries.h"
#include "vendrel/control_objects.h"

namespace vendrel {
namespace {

// The hosts spell it so.
constexpr char kKeepMenusSetting[] = "keep_menus_visble";

std::string_view TypeOf(const CGraphObject& object) {
  return object.GetProperty("type").GetString();
}

}  // namespace

// Layout waits until the whole tree is parsed, so that each menu has its elements by then. Nothing
// is cleared first: a second call adds to the menus that are there.
void CMenuManager::Init(const IGraphObject* root) {
  ParseMenus(CGraphObject(owner_, ToHostObject(owner_, root)));
  for (const auto& menu : menus_) menu->Refresh();
}

// The map points at entries and entries refer to their menu, so each goes before what it refers
// to.
void CMenuManager::DeleteAll() {
  pending_hover_ = nullptr;
  item_of_.clear();
  items_.clear();
  menus_.clear();
  preview_targets_.clear();
}

std::unique_ptr<CMenu> CMenuManager::CreateMenu(const CGraphObject& object) {
  if (TypeOf(object) != "menu" || !object) return nullptr;
  return std::make_unique<CMenu>(*this, *object.get());
}

std::unique_ptr<CMenuItem> CMenuManager::CreateElement(CMenu& menu, const CGraphObject& host) {
  const std::string_view type = TypeOf(host);
  if (type.empty() || !host) return nullptr;
  const IGraphObject& object = *host.get();
  if (type == "null") return std::make_unique<CMenuElement>(menu, object);
  if (type == "action" || type == "button") return std::make_unique<CActionMenuElement>(menu, object, type == "button");
  if (type == "submenu") return std::make_unique<CSubMenuElement>(menu, object);
  if (type == "scrollbutton") return std::make_unique<CScrollButtonMenuControl>(menu, object);
  return nullptr;
}

// An outer menu is built before those inside it. A button in menu B inside menu A gets an entry in
// A and then one in B, and the later one stays in item_of_ and receives the events.
void CMenuManager::ParseMenus(const CGraphObject& object) {
  if (std::unique_ptr<CMenu> menu = CreateMenu(object)) BuildElements(*menus_.emplace_back(std::move(menu)), object);
  for (int i = 0; i < object.GetChildCount(); ++i) ParseMenus(object.HostChild(i));
}

void CMenuManager::BuildElements(CMenu& menu, const CGraphObject& object) {
  if (std::unique_ptr<CMenuItem> made = CreateElement(menu, object)) {
    CMenuItem& item = *items_.emplace_back(std::move(made));
    if (auto* control = dynamic_cast<CMenuControl*>(&item)) menu.AddControl(*control);
    if (auto* element = dynamic_cast<CMenuElement*>(&item)) {
      element->SetPreview(ReadPreview(object.GetProperties()));
      menu.AddElement(*element);
    }
    // Done before the children are visited, so that an entry nested in this one can take its own
    // objects over.
    MapObject(object, item);
  }
  // This goes into nested menus too, whose entries are thereby also elements of this one.
  for (int i = 0; i < object.GetChildCount(); ++i) BuildElements(menu, object.HostChild(i));
}

MenuPreview CMenuManager::ReadPreview(const IQMVar& properties) {
  MenuPreview preview;
  preview.autohide = IsYes(properties.FindChild("preview_autohide"));
  if (!properties.HasChild("preview")) return preview;

  const IQMVar& value = properties.FindChild("preview");
  // With {"big": "win"} the name is "big" and the target "win"; a plain "win" goes under the name
  // "preview".
  const char* first_key = value.GetChildName(0);
  preview.name = first_key ? first_key : "preview";
  const std::string target = (first_key ? value.FindChild(first_key) : value).GetString();
  if (target.empty()) return preview;

  const auto known = std::find(preview_targets_.begin(), preview_targets_.end(), target);
  // For a new target this is the old size, the place that push_back then fills: after two known
  // targets a third gets 2. It is computed first because push_back may invalidate the iterators.
  preview.index = static_cast<int>(known - preview_targets_.begin());
  if (known == preview_targets_.end()) preview_targets_.push_back(target);
  return preview;
}

void CMenuManager::MapObject(const CGraphObject& object, CMenuItem& item) {
  // The flag also cuts off what lies below the object, except where an entry further down maps its
  // own objects.
  if (!object || object.GetProperty("ignoremenuelement").GetInt() != 0) return;
  item_of_[object.get()] = &item;
  for (int i = 0; i < object.GetChildCount(); ++i) MapObject(object.HostChild(i), item);
}

bool CMenuManager::OnEvent(const IGraphObject* source, Event event, const IQMVar& /*param*/) {
  if (event == Event::PointerEnter || event == Event::Click) pending_hover_ = nullptr;

  const auto found = item_of_.find(source);
  if (found == item_of_.end()) {
    OnOutsideEvent(source, event);
    return false;
  }
  CMenuItem& item = *found->second;
  const int delay = item.menu().GetHoverDelay();
  // The entry hears nothing yet. Only one object can be pending, so entering another one replaces
  // it.
  if (event == Event::PointerEnter && delay > 0) {
    hover_deadline_ = TimeAfter(CEngine(owner_).GetTime(), delay);
    pending_hover_ = source;
    CGraphObject(owner_, source).SetTimer(delay);
    return false;
  }
  // A timer event counts as the pointer's arrival only from the pending object and once the
  // deadline is reached; others reach the entry as plain timer events.
  const bool has_rested =
      event == Event::Timer && source == pending_hover_ && IsDue(CEngine(owner_).GetTime(), hover_deadline_);
  return item.OnEvent(has_rested ? Event::PointerEnter : event);
}

void CMenuManager::OnOutsideEvent(const IGraphObject* source, Event event) {
  if (event == Event::Click) CloseAllAfterClick();
  if (event != Event::PointerEnter) return;
  const CGraphObject object(owner_, source);
  if (object.GetButtonObject() && IsYes(object.GetProperty("menu_autohide"))) CloseAll();
}

void CMenuManager::CloseAll() {
  for (const auto& menu : menus_) {
    menu->DeselectAll();
    if (!menu->IsKeepVisible()) menu->SetShown(false);
  }
}

void CMenuManager::CloseAllAfterClick() {
  if (CEngine(owner_).GetSetting(kKeepMenusSetting).GetInt() != 1) CloseAll();
}

CMenu* CMenuManager::GetMenuAt(int index) const {
  return index >= 0 && index < GetMenuCount() ? menus_[static_cast<std::size_t>(index)].get() : nullptr;
}

CMenu* CMenuManager::FindMenu(std::string_view name) const {
  for (const auto& menu : menus_) {
    if (menu->GetName() == name) return menu.get();
  }
  return nullptr;
}

CQMVar CMenuManager::GetState() const {
  CQMVar state = VarMap();
  for (const auto& menu : menus_) state.Set(menu->GetName(), menu->GetState());
  return state;
}

// Menus that the state does not mention keep the state they have.
void CMenuManager::SetState(const IQMVar& state) {
  for (int i = 0; i < state.GetChildCount(); ++i) {
    const char* name = state.GetChildName(i);
    if (CMenu* menu = FindMenu(name)) menu->SetState(state.FindChild(name));
  }
}

std::string CMenuManager::GetPreviewTarget(int index) const {
  return index >= 0 && index < GetPreviewTargetCount() ? preview_targets_[static_cast<std::size_t>(index)] : "";
}

}  // namespace vendrel

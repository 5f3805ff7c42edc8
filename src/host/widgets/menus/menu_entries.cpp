#include "host/widgets/menus/menu_entries.h"

#include <algorithm>
#include <cstdint>

#include "core/numbers.h"
#include "host/object.h"
#include "host/object_tree.h"
#include "host/widgets/menus/menu_manager.h"

namespace vendrel {
namespace {

/// Moves a stretch of one axis into an area. When it is too long for that, their starts meet.
int KeepInside(std::int64_t start, int length, std::int64_t area_start, int area_length) {
  return ClampToInt(std::max(std::min(start, area_start + area_length - length), area_start));
}

}  // namespace

CSubMenuElement::CSubMenuElement(CMenu& menu, const IGraphObject& host)
    : CMenuElement(menu, host),
      submenu_id_(object().GetProperty("submenuid").GetString()),
      placement_(menu.submenu_placement()) {
  placement_.Read(object().GetProperties());
}

bool CSubMenuElement::OnEvent(Event event) {
  if (event != Event::Click && event != menu().GetOpenEvent()) return CMenuElement::OnEvent(event);
  if (event == Event::Click) menu().owner().PlaySound("menu");
  Open();
  return true;
}

void CSubMenuElement::SetSelected(bool selected) {
  CMenuElement::SetSelected(selected);
  if (CMenu* submenu = GetSubmenu()) submenu->SetShown(selected);
}

CMenu* CSubMenuElement::GetSubmenu() const {
  return menu().manager().FindMenu(submenu_id_);
}

void CSubMenuElement::Open() {
  CMenu* submenu = GetSubmenu();
  if (!submenu) return;
  if (placement_.offset) Place(*submenu, *placement_.offset);
  menu().DeselectAll();
  ShowPreview(true);
  SetSelected(true);
}

void CSubMenuElement::Place(CMenu& submenu, Point offset) const {
  const Point origin = GetPositionRelativeTo(menu().owner(), nullptr, object().get());
  const Size size = submenu.GetSize();
  const Point corner = placement_.area_corner;
  const Size area = placement_.area_size;
  submenu.MoveTo(KeepInside(std::int64_t{origin.x} + offset.x, size.width, corner.x, area.width),
                 KeepInside(std::int64_t{origin.y} + offset.y, size.height, corner.y, area.height));
}

CActionMenuElement::CActionMenuElement(CMenu& menu, const IGraphObject& host, bool is_button)
    : CMenuElement(menu, host), is_button_(is_button) {
  if (!is_button) SetAction(object().GetProperty("action"));
}

bool CActionMenuElement::OnEvent(Event event) {
  if (event == Event::Click) {
    menu().manager().CloseAllAfterClick();
    if (is_button_) return false;
    CObject(menu().owner(), kRootName).SendEvent(Event::GameMenuAction, action_);
    return true;
  }
  if (event != menu().GetOpenEvent()) return CMenuElement::OnEvent(event);
  menu().DeselectAll();
  ShowPreview(true);
  return true;
}

CScrollButtonMenuControl::CScrollButtonMenuControl(CMenu& menu, const IGraphObject& host)
    : CMenuControl(menu, host),
      step_(object().GetProperty("step").GetInt()),
      before_animation_(object().GetProperty("animations").FindChildAt(0).GetString()),
      after_animation_(object().GetProperty("animations").FindChildAt(1).GetString()) {}

bool CScrollButtonMenuControl::OnEvent(Event event) {
  if (event != Event::Click) return false;
  menu().DeselectAll();
  if (!menu().CanScroll(step_)) return false;
  menu().owner().PlaySound("scroll");
  menu().Update(before_animation_, /*wait=*/true);
  menu().Scroll(step_);
  menu().Update(after_animation_, /*wait=*/true);
  return true;
}

void CScrollButtonMenuControl::UpdateVisibility() {
  object().SetVisible(menu().CanScroll(step_));
}

}  // namespace vendrel

/*
 * Joins a slide box, which is the host object, with a scrolling list, which owns the items and
 * draws them into the box's row objects. The constructor names the parts, lets Setup count the
 * rows and then sets the metrics. A chosen row passes through OnSlotClicked to OnSelectionChanged,
 * which routes the item's data to the host as an event. Layout and FitsInRect share MeasureRows,
 * so the size that is tested is computed in the same way as the size that is applied.
 */
#include "host/widgets/list_box.h"

#include <cstdint>
#include <string_view>

#include "core/numbers.h"
#include "host/object_tree.h"
#include "host/skin_values.h"

namespace vendrel {

CListBox::CListBox(const IGraphObject& object, IHostOwner& owner)
    : CSlideBox(object, owner),
      CScrollingListDraw(owner),
      auto_close_(config().HasChild("auto-close")),
      allow_select_on_hide_(IsYes(config().FindChild("allow-select-on-hide"))),
      trigger_name_(VarToString(config().FindChild("trigger"))) {
  // The names must be set before Setup, which finds and counts the row objects by slot_template.
  names_.frame = host()->GetName();
  names_.slot_template = names_.frame + "_button";
  names_.slot_text_template = names_.frame + "_button_text";
  if (const std::string bar = names_.frame + "_scrollbar"; CObject(owner, bar)) names_.scroll_bar = bar;
  Setup();

  // Offsets count rows. The padding, [after, before], is taken both as rows and as pixels.
  const IQMVar& padding = config().FindChild("vertical-padding");
  // Needs the slot count from Setup. With 5 row objects the window is 5 items long.
  metrics_.viewport = metrics_.slot_count;
  metrics_.margin_after = IntAt(padding, 0);
  metrics_.margin_before = IntAt(padding, 1);

  // Such a list can report a choice while hidden, so it needs its items before it is first shown.
  if (allow_select_on_hide_) LoadItemsFromButtons(/*clear_first=*/false);
}

int CListBox::OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  // The list gets the event before the box may hide: once hidden, OnSelectionChanged reports
  // nothing unless allow_select_on_hide_ is set.
  CScrollingListDraw::OnBroadcastEvent(source, event, param);
  // The handler of a choice may have closed the module; then the list reads as hidden and stays as it is.
  if (event == Event::Click && auto_close_ && host()->IsVisible()) AutoClose(source);
  return kNotHandled;
}

void CListBox::AutoClose(const IGraphObject* clicked) {
  const std::string_view name = NameOf(owner(), clicked);
  // scroll_bar and trigger_name_ may both be empty. Without the first test, a click on an object
  // with no name would match them and leave the box open.
  if (!name.empty() && (name == names_.scroll_bar || name == trigger_name_)) return;
  SetVisible(false);
  if (!trigger_name_.empty()) owner().RouteObjectEvent(host().get(), Event::Resize, EmptyVar());
}

void* CListBox::GetInterface(InterfaceId id) {
  if (id == InterfaceId::ListBox) return AsOwnInterface<CListBoxHandle>(this);
  return CSlideBox::GetInterface(id);
}

int CListBox::SetVisible(bool show) {
  if (show) {
    // Items must be there before Redraw, which hides every slot that has no item.
    if (count() == 0) LoadItemsFromButtons(/*clear_first=*/true);
    Redraw(true);
  }
  return CSlideBox::SetVisible(show);
}

// Compares the displayed text, while the selection itself is remembered by Item::text. `text` must
// not be null.
int CListBox::SetText(const char* text) {
  for (int index = 0; index < count(); ++index) {
    if (GetItem(index)->display_text == text) return SelectItem(index);
  }
  return -1;
}

int CListBox::SetProperties(const IQMVar& properties) {
  if (properties.HasChild("trigger")) trigger_name_ = VarToString(properties.FindChild("trigger"));
  return host()->SetProperties(properties);
}

int CListBox::SetFocus() {
  // Slot 0 is the first row object, whichever item it shows after scrolling. Without rows the box
  // itself takes the focus.
  const CObject first_row(owner(), GetSlotObjectName(0));
  return first_row ? first_row->SetFocus() : host()->SetFocus();
}

int CListBox::Clear() {
  CScrollingListDraw::Clear();
  // Must follow the removal of the items: with none left, the default selection finds no item 0
  // and becomes kNoIndex.
  SelectDefault();
  if (const auto window = GetHostInterface<CWindowHandle>()) window->SetWindowSize(0, 0);
  return 0;
}

int CListBox::SelectItem(int index) {
  // Select compares texts, so a move to another item with the same text ends here, without a
  // scroll or a redraw.
  if (!Select(index)) return 0;
  // Scrolls first, so that the redraw gives the selected item a slot that can take the focus. A
  // hidden list is drawn when it is next shown.
  KeepSelectionInView();
  if (IsVisible()) {
    Redraw(true);
    FocusSelectedSlot();
  }
  return 0;
}

bool CListBox::SelectFromInput(int index, int /*key*/) {
  const int before = selected_index();
  SelectItem(index);
  // SelectItem answers 0 in either case, so the index is compared to learn whether the selection
  // moved.
  return selected_index() != before;
}

void CListBox::OnSlotClicked(int slot) {
  owner().PlaySound("button");
  SelectSlot(slot);
  // Called whether or not the selection changed, so a second click on the same row is reported
  // again.
  OnSelectionChanged();
}

void CListBox::OnSelectionChanged() {
  const Item* item = GetItem(selected_index());
  if (!item || !(allow_select_on_hide_ || IsVisible())) return;
  const CQMVar data = item->data;  // A handler may change the items.
  owner().RouteObjectEvent(host().get(), Event::TextChanged, data);
}

void CListBox::LoadItemsFromButtons(bool clear_first) {
  if (clear_first) Clear();
  for (int slot = 0; slot < metrics_.slot_count; ++slot) {
    const CObject row = FindSlotObject(slot);
    const std::string text = CObject(owner(), GetSlotTextName(slot), host().get()).GetText();
    AddItem(text.c_str(), VarMap({{"text", text}, {"data", row.GetProperty("value")}}));
  }
}

// Takes the count as an argument so that FitsInRect can ask about a number of items that the list
// does not hold. With margins of 2 and 3 and four visible rows of 20, the height is 85.
Size CListBox::MeasureRows(int item_count) {
  const Size current = host()->GetSize();
  int width = current.width;
  std::int64_t height = std::int64_t{metrics_.margin_before} + metrics_.margin_after;
  if (item_count > 0 && metrics_.slot_count > 0) {
    const ItemRange range = GetVisibleRange(item_count);
    for (int index = range.first; index < range.end; ++index) {
      // GetSlotForItem would reject items beyond the present count, so the slot is computed
      // directly.
      const Size row = FindSlotObject(index % metrics_.slot_count).GetSize();
      width = row.width;
      height += row.height;
    }
  }
  // The width follows the rows only when the height has to.
  return height == current.height ? current : Size{width, ClampToInt(height)};
}

void CListBox::Layout() {
  const ItemRange range = GetVisibleRange();
  for (int index = range.first; index < range.end; ++index) {
    const int slot = GetSlotForItem(index);
    if (slot == kNoIndex) continue;
    const CObject row = FindSlotObject(slot);
    // The slot number does not give the place. With 4 slots and item 3 first, item 5 uses slot 1
    // but lies third: with rows of 20 and a margin of 2 it goes to 42.
    row.SetPosition(0, ClampToInt(metrics_.margin_before + std::int64_t{index - range.first} * row.GetSize().height));
  }

  const Size size = MeasureRows(count());
  if (size == host()->GetSize()) return;
  host()->SetSize(size.width, size.height);
  if (names_.scroll_bar.empty()) return;
  const CObject bar(owner(), names_.scroll_bar);
  // The bar takes the height of the box and keeps its own width.
  bar.SetSize(bar.GetSize().width, size.height);
}

bool CListBox::FitsInRect(const Rect& rect, int count) {
  const Point corner = GetPositionRelativeTo(owner(), CGraphObject(owner(), kRootName).get(), host()->GetParent());
  return RectHolds(rect, corner, MeasureRows(count));
}

}  // namespace vendrel

/*
 * Shows the visible items of a list in a fixed pool of host objects, found by a name template and
 * a number. Setup counts that pool and must run once the names are known. Redraw then lays the
 * slots out, redraws those whose content differs from what slot_contents_ remembers, moves the
 * highlight to the selection and updates the scroll bar and arrows. Drawing calls into the host,
 * whose handlers may change the list meanwhile.
 */
#include "host/widgets/lists/scrolling_list_draw.h"

#include "core/numbers.h"
#include "core/strings.h"
#include "host/object_group.h"
#include "host/object_tree.h"
#include "host/smart_graph_object.h"

namespace vendrel {
namespace {

/// The "moved" of a pointer event that the list makes up itself; real motion has 1.
constexpr int kMovedByKeyboard = 2;

}  // namespace

CScrollingListDraw::CScrollingListDraw(IHostOwner& owner)
    : list_owner_(owner), root_size_(CObject(owner, kRootName).GetSize()) {}

void CScrollingListDraw::Setup() {
  if (!names_.slot_template.empty()) {
    // Slots are numbered from 0 without gaps: if 0, 1 and 3 exist, the count is 2.
    int slots = 0;
    while (FindSlotObject(slots)) ++slots;
    metrics_.slot_count = slots;
  }
  FindPageObject();
}

void CScrollingListDraw::FindPageObject() {
  const std::string page = names_.frame + "_page";
  // With an empty frame name, an unrelated object called "_page" could match. An empty result
  // makes GetPageObject use the frame.
  names_.page = !names_.frame.empty() && CObject(list_owner_, page) ? page : "";
}

// Replaces the base class's clock, which answers 0 and would keep timed scrolls standing still.
EngineTime CScrollingListDraw::GetTime() const {
  return CEngine(list_owner_).GetTime();
}

const IGraphObject* CScrollingListDraw::GetFrameObject() {
  // An empty name is caught here and means that the slots have no enclosing object.
  return names_.frame.empty() ? nullptr : FindFirstObject(CEngine(list_owner_), names_.frame, nullptr);
}

const IGraphObject* CScrollingListDraw::GetPageObject() const {
  return CObject(list_owner_, names_.page.empty() ? names_.frame : names_.page).host();
}

std::string CScrollingListDraw::GetSlotObjectName(int slot) const {
  return names_.slot_template + FormatInt64(slot);
}

std::string CScrollingListDraw::GetSlotTextName(int slot) const {
  return names_.slot_text_template + FormatInt64(slot);
}

CObject CScrollingListDraw::FindSlotObject(int slot) {
  return {list_owner_, GetSlotObjectName(slot), GetFrameObject()};
}

int CScrollingListDraw::GetSlotOfObject(const IGraphObject* object) const {
  return ParseIntAfterPrefix(NameOf(list_owner_, object), names_.slot_template);
}

void CScrollingListDraw::Redraw(bool visible) {
  if (invalidate_on_redraw_) {
    // Takes the highlight off while highlighted_slot_ still tells which slot has it; otherwise
    // HighlightSlot would skip a slot that it believes to be checked.
    HighlightSlot(kNoIndex);
    OnInvalidate();
  }
  if (!skip_layout_on_redraw_ && metrics_.slot_count > 0) Layout();

  for (int slot = 0; slot < metrics_.slot_count; ++slot) {
    // For a hidden list every slot gets no item, and so is hidden by DrawSlot.
    const int index = visible ? GetItemForSlot(slot) : kNoIndex;
    if (!IsSlotTextUnchanged(slot, GetItem(index))) DrawSlot(slot, index);
  }
  if (visible) {
    if (count() > 0) HighlightSlot(GetSlotForItem(selected_index()));
    UpdateShowOnFirst();
  } else {
    HighlightSlot(kNoIndex);
  }
  ShowScrollControls(visible);
  // Both flags hold for one redraw only.
  invalidate_on_redraw_ = false;
  skip_layout_on_redraw_ = false;
}

// Also records the new content, so a false answer must be followed by DrawSlot, or the slot will
// pass as drawn next time. Only the shown state and Item::text are compared; display_text and data
// play no part.
bool CScrollingListDraw::IsSlotTextUnchanged(int slot, const Item* item) {
  slot_contents_.resize(metrics_.slot_count);
  SlotContent& content = slot_contents_[slot];
  const auto state = item ? SlotContent::State::Shown : SlotContent::State::Hidden;
  if (content.state == state && (!item || content.text == item->text)) return true;
  content = {state, item ? item->text : ""};
  return false;
}

void CScrollingListDraw::DrawSlot(int slot, int index) {
  const CObject button = FindSlotObject(slot);
  if (!button) return;
  const Item* item = GetItem(index);
  if (!item) {
    button.SetVisible(false);
    return;
  }

  // Each call to the host may reach a handler that changes the items.
  const std::string text = item->display_text;
  const CQMVar visual = item->data.FindChild("extra_visual");
  button.SetVisible(true);
  // With equal templates the button carries the text itself; otherwise the text belongs to objects
  // under it.
  if (names_.slot_text_template == names_.slot_template) {
    button.SetText(text);
  } else {
    CObjects(list_owner_, GetSlotTextName(slot), 0, button.host()).SetText(text);
  }
  // Slots that are widgets are configured anew with the item's "extra_visual", since the same slot
  // shows different items as the list scrolls.
  if (CSmartGraphObject* widget = CSmartGraphObject::FromProxy(button.get())) {
    widget->InitFromConfig(visual, /*reconfigure=*/true, /*registry=*/nullptr);
  }
}

void CScrollingListDraw::HighlightSlot(int slot) {
  if (slot == highlighted_slot_) return;
  // The old slot must be cleared first: clearing sets highlighted_slot_ to kNoIndex and would wipe
  // out the new slot if it came second.
  SetSlotChecked(highlighted_slot_, false);
  SetSlotChecked(slot, true);
}

void CScrollingListDraw::SetSlotChecked(int slot, bool checked) {
  // The record changes only when SetChecked reports success, so it names a slot that really took
  // the mark.
  if (slot != kNoIndex && FindSlotObject(slot).SetChecked(checked)) highlighted_slot_ = checked ? slot : kNoIndex;
}

void CScrollingListDraw::FocusSelectedSlot() {
  const int slot = GetSlotForItem(selected_index());
  if (slot == kNoIndex) return;
  if (const CObject button = FindSlotObject(slot); button.IsVisible()) {
    button.SetFocus();
    // Makes the focused row react as if the pointer had entered it; "moved" lets a handler tell
    // this from real motion.
    button.SendEvent(Event::PointerEnter, VarMap({{"moved", kMovedByKeyboard}}));
  }
}

void CScrollingListDraw::UpdateShowOnFirst() {
  if (const CObject button = FindSlotObject(0); button.IsVisible()) {
    // Slot 0 also serves later items: with 5 slots it shows item 5 after scrolling, and these
    // objects are then hidden.
    CObjects(list_owner_, "showonfirst", 0, button.host()).SetVisible(GetItemForSlot(0) == 0);
  }
}

void CScrollingListDraw::ShowScrollControls(bool visible) {
  if (!names_.scroll_bar.empty()) {
    const CObject object(list_owner_, names_.scroll_bar);
    object.SetVisible(visible);
    const auto bar = object.GetScrollBarObject();
    if (!bar) return;
    bar->SetPageSize(metrics_.viewport);
    bar->SetRange(GetContentSize());
    bar->SetPosition(scroll_position());
    // A timed scroll lets the bar move in single units; otherwise it moves by the wheel step.
    bar->SetStep(metrics_.scroll_duration_ms > 0 ? 1 : GetWheelStep(/*forward=*/true));
  }
  if (names_.up_arrow.empty()) return;

  const CObject up(list_owner_, names_.up_arrow);
  const CObject down(list_owner_, names_.down_arrow);
  // The arrows work as a pair: if one is missing, the other is left alone.
  if (!up || !down) return;
  const bool shown = visible && IsScrollable();
  up.SetVisible(shown);
  down.SetVisible(shown);
  if (!shown) return;
  // At either end of the content the arrow stays visible but is disabled.
  up.SetEnabled(CanScroll(/*forward=*/false));
  down.SetEnabled(CanScroll(/*forward=*/true));
}

}  // namespace vendrel

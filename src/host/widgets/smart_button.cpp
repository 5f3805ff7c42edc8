/*
 * Keeps the state objects under a host button in step with its hover, check and enabled state, and
 * runs the trigger lists inherited from CTriggerBox. Clicks come in through OnEvent, but hovering
 * is derived in OnBroadcastEvent from the object that the pointer enters. hovered_ remembers the
 * last answer, so OnMouseOver and OnMouseOut run only when it changes. The check state itself
 * stays in the host button and is read from there.
 */
#include "host/widgets/smart_button.h"

#include "host/object_tree.h"

namespace vendrel {
namespace {

constexpr char kNormalState[] = "button_state_normal";
constexpr char kHoverState[] = "button_state_hover";
constexpr char kCheckedState[] = "button_state_checked";
constexpr char kDisabledState[] = "button_state_disabled";

struct StateBitmap {
  const char* object;
  const char* suffix;
  bool visible;
};

constexpr StateBitmap kStateBitmaps[] = {
    {kNormalState, "", true},
    {kHoverState, "_hover", false},
    {kCheckedState, "_checked", false},
};

}  // namespace

// The host's text at this moment becomes the unchecked text. When "text_checked" is set,
// ShowCheckState therefore overwrites any text given to the button later.
CSmartButton::CSmartButton(const IGraphObject& object, IHostOwner& owner)
    : CTriggerBox(object, owner),
      CButtonProxy(object, owner),
      text_checked_(config().FindChild("text_checked").GetString()),
      text_unchecked_(host()->GetText()),
      move_to_hover_(config().HasChild("movetohover")),
      hover_optimization_(!config().HasChild("no-hover-optimization")) {
  if (!hover_optimization_) return;
  own_objects_.insert(&object);
  CollectOwnObjects(CGraphObject(owner, &object));
}

// Pointer events are not routed from here as the base class does, since the broadcasts already
// drive the hover lists.
int CSmartButton::OnEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  return event == Event::Click ? OnButtonClick(source, param) : kNotHandled;
}

int CSmartButton::OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  if (event != Event::PointerEnter || (move_to_hover_ && !param.HasChild("moved"))) return kNotHandled;
  const bool inside = IsOwnObject(source);
  // Moving from one part of the button to another gives the same answer twice and must not run the
  // lists again.
  if (inside == hovered_) return kNotHandled;
  if (inside) {
    OnMouseOver(host().get(), param);
  } else {
    OnMouseOut(host().get(), param);
  }
  hovered_ = inside;
  return kNotHandled;
}

void* CSmartButton::GetInterface(InterfaceId id) {
  return id == InterfaceId::Button ? AsOwnInterface<CButtonHandle>(this) : CTriggerBox::GetInterface(id);
}

// Ends in the host object and not in CTriggerBox::SetEnabled, so the lists for enabling and
// disabling do not run.
int CSmartButton::SetEnabled(bool enabled) {
  FindStateObject(kDisabledState).SetVisible(!enabled);
  if (!enabled && hovered_) {
    // Cleared first: the lists of the handler may come back to disable this button.
    hovered_ = false;
    OnMouseOut(host().get(), EmptyVar());
  }
  return host()->SetEnabled(enabled);
}

int CSmartButton::SetChecked(bool checked) {
  if (!host_button()) return -1;
  host_button()->SetChecked(checked);
  ShowCheckState(checked);
  return 0;
}

bool CSmartButton::IsChecked() {
  return host_button() && host_button()->IsChecked();
}

int CSmartButton::SetBitmap(const char* name) {
  bitmap_ = TextArg(name).c_str();
  if (bitmap_.empty()) return 0;
  // Taken before the loop, because setting a bitmap with resize may change an object's size; each
  // look is then put back to the button's size.
  const Size size = host()->GetSize();
  for (const StateBitmap& state : kStateBitmaps) {
    const CObject object = FindStateObject(state.object);
    object.SetVisible(state.visible);
    if (const auto bitmap = object.GetBitmapObject()) {
      // For the name "ok" the three looks get "ok", "ok_hover" and "ok_checked".
      bitmap->SetBitmap((bitmap_ + state.suffix).c_str(), /*resize=*/true);
    }
    object.SetSize(size);
  }
  return 0;
}

int CSmartButton::OnMouseOver(const IGraphObject* source, const IQMVar& param) {
  ShowHoverState(true);
  return CTriggerBox::OnMouseOver(source, param);
}

int CSmartButton::OnMouseOut(const IGraphObject* source, const IQMVar& param) {
  ShowHoverState(false);
  return CTriggerBox::OnMouseOut(source, param);
}

int CSmartButton::OnButtonClick(const IGraphObject* source, const IQMVar& param) {
  ShowCheckState(IsChecked());
  return CTriggerBox::OnClick(source, param);
}

CObject CSmartButton::FindStateObject(const char* name) const {
  return CObject(owner(), name, host().get());
}

// An object without a name is left out of the set, but its children are still searched. The stored
// pointers serve only for comparison.
void CSmartButton::CollectOwnObjects(const CGraphObject& parent) {
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    const CGraphObject child = parent.HostChild(i);
    if (!child) continue;
    if (!child.GetName().empty()) own_objects_.insert(child.get());
    CollectOwnObjects(child);
  }
}

// The set misses objects that were added after construction; the walk up the tree finds them.
bool CSmartButton::IsOwnObject(const IGraphObject* object) const {
  return hover_optimization_ ? own_objects_.contains(object) : IsDescendantOfViaLookup(owner(), object, host().get());
}

// Without "text_checked" the button's text is never touched.
void CSmartButton::ShowCheckState(bool checked) {
  FindStateObject(kCheckedState).SetVisible(checked);
  if (!text_checked_.empty()) SetText((checked ? text_checked_ : text_unchecked_).c_str());
}

void CSmartButton::ShowHoverState(bool hovered) {
  const CObject object = FindStateObject(kHoverState);
  object.SetVisible(hovered);
  if (const auto bitmap = object.GetBitmapObject()) bitmap->SetFactor(1);
}

}  // namespace vendrel

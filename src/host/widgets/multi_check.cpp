/*
 * Shows the next text or bitmap of the skin's "states" at each SetChecked and counts the looks in
 * state_index_, from which IsChecked takes its answer. Boxes with a group name enter their own
 * pointer in a list of the registry, through which checking one unchecks the others.
 */
#include "host/widgets/multi_check.h"

#include "host/smart_object_registry.h"

namespace vendrel {

CMultiCheck::CMultiCheck(const IGraphObject& object, IHostOwner& owner)
    : CSmartGraphObject(object, owner),
      CButtonProxy(object, owner),
      group_(host()->GetProperties().FindChild("group").GetString()),
      shows_bitmaps_(VarToString(host()->GetProperties().FindChild("sub-type")) == "bitmap"),
      states_(host()->GetProperties().FindChild("states")),
      state_index_(std::int64_t{host()->GetProperties().FindChild("checked").GetInt()} - 1) {
  if (!group_.empty()) owner.GetRegistry().MultiCheckGroups()[group_].push_back(this);
}

CMultiCheck::~CMultiCheck() {
  if (group_.empty()) return;
  // A lookup that allocates nothing, as befits a destructor.
  auto& groups = owner().GetRegistry().MultiCheckGroups();
  // The list holds bare pointers, so a box left in it would still be called by UncheckOthers after
  // its end.
  if (const auto group = groups.find(group_); group != groups.end()) std::erase(group->second, this);
}

void* CMultiCheck::GetInterface(InterfaceId id) {
  return id == InterfaceId::Button ? AsOwnInterface<CButtonHandle>(this) : CSmartGraphObject::GetInterface(id);
}

int CMultiCheck::SetChecked(bool checked) {
  if (checked) {
    UncheckOthers();
  } else {
    // NextLook adds 1 and so picks look 0, and the increment below ends on 0, which IsChecked
    // takes for unchecked.
    state_index_ = -1;
  }
  if (shows_bitmaps_) {
    SetBitmap(NextLook(checked));
  } else {
    SetText(NextLook(checked));
  }
  ++state_index_;
  return 0;
}

int CMultiCheck::SetBitmap(const char* name) {
  if (const auto bitmap = GetHostInterface<CBitmapHandle>()) return bitmap->SetBitmap(name, /*resize=*/true);
  return host_button() ? host_button()->SetBitmap(name) : -1;
}

const char* CMultiCheck::GetBitmap() {
  return GetHostInterface<CBitmapHandle>()->GetBitmap();
}

void CMultiCheck::UncheckOthers() {
  if (group_.empty()) return;
  // A copy, because showing a look may make further widgets.
  const std::vector<CMultiCheck*> group = owner().GetRegistry().MultiCheckGroups()[group_];
  for (CMultiCheck* box : group) {
    // Unchecking does not call UncheckOthers, so this goes no deeper than one level.
    if (box != this) box->SetChecked(false);
  }
}

const char* CMultiCheck::NextLook(bool checked) const {
  const CQMVar& looks = states_.FindChildAt(checked ? 1 : 0);
  const int count = looks.GetChildCount();
  // With three checked looks and state_index_ 1, a check shows child 2 and the next one child 0. A
  // state without children is itself the one look.
  return (count == 0 ? looks : looks.FindChildAt(static_cast<int>((state_index_ + 1) % count))).GetString();
}

}  // namespace vendrel

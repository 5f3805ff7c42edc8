/*
 * Finds sets of host objects by one search and then applies the same call to each member.
 * FillObjectGroup does the searching for CObjects, whose setters wrap every stored pointer in a
 * fresh CObject. CObjectLN instead looks up one name under each layout object and keeps the two
 * results in an array indexed by screen mode. Both store bare pointers, so a handle is made from
 * the owner at the moment of each call.
 */
#include "host/object_group.h"

#include <algorithm>

#include "host/object_tree.h"

namespace vendrel {
namespace {

/// Room enough for nearly every group, so that the host is rarely asked twice.
constexpr int kUsualGroupSize = 32;

// Indexed through LayoutIndex, so the order has to follow the values of ScreenMode, as does that
// of CObjectLN::twins_.
constexpr std::array<const char*, 2> kLayoutNames = {"normal_mode", "fullscreen_mode"};

/// Outside the layouts for an unknown mode.
std::size_t LayoutIndex(IHostOwner& owner, ScreenMode mode) {
  // As an unsigned index, a mode below zero becomes very large, so one comparison with the array
  // size rejects it too.
  return static_cast<std::size_t>(mode == ScreenMode::Current ? owner.GetScreenMode() : mode);
}

}  // namespace

int FillObjectGroup(std::vector<const IGraphObject*>& objects, const CEngine& engine, const TextArg& pattern, int flags,
                    const IGraphObject* parent) {
  // Done before the engine check, so that an early return leaves no members from a previous
  // search.
  objects.clear();
  if (!engine) return 0;
  // As in FindFirstObject: the module may leave inside the host call that this may make.
  IGraphObject* const host_parent = const_cast<IGraphObject*>(ToHostObject(*engine.owner(), parent));

  // The buffer is sized before the host writes into it. The engine is checked at each run, since
  // the module may have left during the call before.
  const auto search = [&](int capacity) {
    objects.resize(static_cast<std::size_t>(capacity));
    if (!engine) return 0;
    return engine->FindObjects(pattern.c_str(), host_parent, const_cast<IGraphObject**>(objects.data()), capacity,
                               (flags & CObjects::kFirstOption) != 0, (flags & CObjects::kNoSecondOption) == 0,
                               (flags & CObjects::kAllModules) != 0);
  };
  int count = search(kUsualGroupSize);
  // The count may exceed the capacity. With 50 matches the first search answers 50 and the second
  // gets room for 50. If it then answers 40, 40 are kept; if it answers 60, only 50 were written
  // and 50 are kept.
  if (count > kUsualGroupSize) count = std::min(count, search(count));
  // Cuts off the slots that were not filled; a negative answer counts as no match.
  objects.resize(static_cast<std::size_t>(std::max(count, 0)));
  return static_cast<int>(objects.size());
}

CObjects::CObjects(IHostOwner& owner, const TextArg& pattern, int flags, const IGraphObject* parent) : owner_(&owner) {
  const CEngine engine(owner);
  // The copy keeps the engine referenced for as long as the group lives. With kKeepNoEngine only
  // the local handle does so, until the constructor ends.
  if ((flags & kKeepNoEngine) == 0) held_engine_ = engine;
  FillObjectGroup(objects_, engine, pattern, flags, parent);
}

void CObjects::SetVisible(bool visible) const {
  for (const IGraphObject* object : objects_) CObject(*owner_, object).SetVisible(visible);
}

void CObjects::SetEnabled(bool enabled) const {
  for (const IGraphObject* object : objects_) CObject(*owner_, object).SetEnabled(enabled);
}

void CObjects::SetText(const TextArg& text) const {
  for (const IGraphObject* object : objects_) CObject(*owner_, object).SetText(text);
}

void CObjects::SendEvent(Event event, const IQMVar& param) const {
  for (const IGraphObject* object : objects_) CObject(*owner_, object).SendEvent(event, param);
}

void CObjects::ResetAnimations() const {
  for (const IGraphObject* object : objects_) {
    // Asks the host's own object through CGraphObject, so no widget is looked up or made here.
    if (const auto animation = CGraphObject(*owner_, object).GetAnimationObject()) animation->Reset(0);
  }
}

void CObjects::StartAnimations(bool run) const {
  for (const IGraphObject* object : objects_) {
    if (const auto animation = CGraphObject(*owner_, object).GetAnimationObject()) animation->Play(run);
  }
}

const char* GetScreenModeName(IHostOwner& owner, ScreenMode mode) {
  const std::size_t layout = LayoutIndex(owner, mode);
  return layout < kLayoutNames.size() ? kLayoutNames[layout] : "";
}

CObjectLN::CObjectLN(IHostOwner& owner, const TextArg& name) : owner_(&owner), engine_(owner) {
  for (const ScreenMode mode : {ScreenMode::Normal, ScreenMode::FullScreen}) {
    const CObject layout(owner, GetScreenModeName(owner, mode));
    // A missing fullscreen layout leaves its twin null. Searching with a null parent would cover
    // the whole skin and could find the normal twin a second time. Only the normal twin accepts
    // that wide search.
    if (layout || mode == ScreenMode::Normal) {
      twins_[LayoutIndex(owner, mode)] = FindFirstObject(engine_, name, layout.host());
    }
  }
}

const IGraphObject* CObjectLN::Get(ScreenMode mode) const {
  const std::size_t layout = LayoutIndex(*owner_, mode);
  // An owner in a mode without a layout gets null here, which also makes SetVisible(bool) answer
  // false.
  return layout < twins_.size() ? twins_[layout] : nullptr;
}

bool CObjectLN::SetVisible(bool visible) const {
  // The empty path leaves each handle on the twin itself.
  SetVisible(visible, {});
  return Get() != nullptr;
}

void CObjectLN::SetVisible(bool visible, std::initializer_list<int> child_path) const {
  for (const IGraphObject* twin : twins_) {
    CGraphObject object(*owner_, twin);
    // A path of {2, 0} leads to the twin's third child and then to that one's first. HostChild
    // keeps the walk on host objects.
    for (const int index : child_path) object = object.HostChild(index);
    object.SetVisible(visible);
  }
}

void CObjectLN::SetText(const TextArg& text) const {
  for (const IGraphObject* twin : twins_) CGraphObject(*owner_, twin).SetText(text);
}

}  // namespace vendrel

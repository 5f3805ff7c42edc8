/*
 * Reads skin entries into a plan, builds live objects from it, and finds those objects again by
 * name or path. A plan is a flat array in depth-first order, where each node is followed by its
 * descendants and `end` is the index just past them. Build walks that array and adds each new
 * object to the name index and to its parent's children; Remove undoes both, while objects_ keeps
 * ownership so that raw pointers stay valid. Path lookups go through Search, which chooses between
 * the index and a walk of the parent's tree.
 */
#include "sandbox/host/skin.h"

#include <algorithm>

#include "sandbox/host/host.h"
#include "sandbox/host/kinds.h"

namespace vendrel::sandbox {
namespace {

/// A name, or the start of names when it ends in "*".
struct NamePattern {
  // `open` is declared before `stem` and so is set first, which the length of the stem relies on:
  // "Reel*" gives true and "Reel". The stem is a view into `text`, which must outlive the pattern.
  explicit NamePattern(std::string_view text) : open(text.ends_with('*')), stem(text.substr(0, text.size() - open)) {}
  bool Fits(std::string_view name) const { return open ? name.starts_with(stem) : name == stem; }

  bool open;
  std::string_view stem;
};

void CollectDescendants(const Object& parent, const NamePattern& pattern, std::vector<Object*>& matches) {
  for (Object* child : parent.children()) {
    if (pattern.Fits(child->name())) matches.push_back(child);
    CollectDescendants(*child, pattern, matches);
  }
}

}  // namespace

SkinPlan SkinPlan::Entries(const Var& entries) {
  SkinPlan plan;
  plan.ReadEntries(entries);
  return plan;
}

SkinPlan SkinPlan::Root(const Var& root) {
  SkinPlan plan;
  plan.ReadEntry(root);
  return plan;
}

void SkinPlan::ReadEntries(const Var& entries) {
  // A member "0" marks a list. An empty object adds nothing, and anything else is read as a single
  // entry, so that CheckEntry gets to judge it.
  if (entries.HasChild("0")) {
    for (int i = 0; i < entries.GetChildCount(); ++i) ReadEntry(entries.FindChildAt(i));
  } else if (entries.GetType() != VarType::Map || entries.GetChildCount() > 0) {
    ReadEntry(entries);
  }
}

void SkinPlan::ReadEntry(const Var& entry) {
  // An index and not a reference, since reading the children grows nodes_ and may move its
  // elements.
  const std::size_t index = nodes_.size();
  nodes_.emplace_back();
  try {
    CheckEntry(entry);
    nodes_[index].blueprint.emplace(entry);
  } catch (const Error& error) {
    // Adding stops here, so the children are never reached; what comes after them is, when an ancestor is left out.
    nodes_[index].fault = error;
    nodes_[index].end = nodes_.size();
    return;
  }
  if (entry.HasChild("children")) ReadEntries(entry.FindChild("children"));
  // For a root with children A and B, and C under A, the nodes are root, A, C, B and their ends 4,
  // 3, 3, 4.
  nodes_[index].end = nodes_.size();
}

void Skin::Load(const Var& root) {
  Load(root, SkinPlan::Root(root));
}

void Skin::Load(const Var& root, const SkinPlan& plan) {
  // A list would otherwise be taken for an object with the unknown members "0", "1" and so on.
  if (root.GetType() != VarType::Map || root.HasChild("0")) {
    throw Error("the skin must be an object, not " + (root.GetType() == VarType::Map ? "a list" : ToJson(root)),
                root.line());
  }
  // The old tree goes only after the root has passed the check above. Remove clears root_, which
  // stays null if Build throws.
  if (root_) Remove(*root_);
  host_.engine().Configure(root.FindChild("host"));
  root_ = Build(plan, 0, plan.nodes_.size(), nullptr, false);
}

void Skin::Add(Object& parent, const SkinPlan& plan) {
  Build(plan, 0, plan.nodes_.size(), &parent, parent.foreign_);
}

void Skin::AddOtherModule(const Var& root) {
  // The result is not kept in root_, so a later Load leaves this tree alone.
  Build(SkinPlan::Root(root), 0, 1, nullptr, true);
}

Object* Skin::Build(const SkinPlan& plan, std::size_t first, std::size_t end, Object* parent, bool foreign) {
  Object* first_made = nullptr;
  // Stepping to `end` visits siblings only; the recursive call below makes the descendants.
  for (std::size_t index = first; index < end; index = plan.nodes_[index].end) {
    const SkinPlan::Node& node = plan.nodes_[index];
    if (node.fault) throw Error(*node.fault);
    const Object::Blueprint& blueprint = *node.blueprint;
    // Skips the whole subtree, so a fault kept in one of its descendants is not thrown.
    if (host_.faults().missing_objects.contains(blueprint.name)) continue;
    if (Reach* reach = host_.reach()) reach->objects.emplace(blueprint.name);
    Object& object = *objects_.emplace_back(std::make_unique<Object>(host_, blueprint, parent, foreign));
    // Serials start at 1 and rise in the order of making, which Search sorts by.
    object.serial_ = objects_.size();
    by_name_[object.name()].push_back(&object);
    if (parent) parent->children_.push_back(&object);
    // Remove does not lower this count, so it is an upper bound on the descendants that a walk can
    // meet.
    for (Object* above = parent; above; above = above->parent_) ++above->descendants_ever_;
    Build(plan, index + 1, node.end, &object, foreign);
    if (!first_made) first_made = &object;
  }
  return first_made;
}

// Cuts only the topmost link. The descendants keep their parents and children, so the removed tree
// stays whole.
void Skin::Remove(Object& object) {
  if (object.parent_) std::erase(object.parent_->children_, &object);
  if (root_ == &object) root_ = nullptr;
  object.parent_ = nullptr;
  Unindex(object);
}

void Skin::Unindex(Object& object) {
  // The key stays even when its list becomes empty, so lookups must cope with a name that has no
  // objects.
  std::erase(by_name_[object.name()], &object);
  host_.clock().CancelAlarm(&object);
  for (Object* child : object.children_) Unindex(*child);
}

Object* Skin::FindNamed(std::string_view name) const {
  const auto named = by_name_.find(name);
  if (named == by_name_.end()) return nullptr;
  const auto own = std::find_if(named->second.begin(), named->second.end(), [](Object* o) { return !o->foreign_; });
  return own == named->second.end() ? nullptr : *own;
}

Object* Skin::Find(std::string_view path) const {
  const bool foreign = path.starts_with(kForeignPrefix);
  const std::size_t slash = path.rfind('/');
  const Object* parent = nullptr;
  if (slash != path.npos) {
    // The prefix stays with the front part: "other:a/b" looks up "other:a" first, then "b" under
    // it, and both steps want foreign objects.
    parent = Find(path.substr(0, slash));
    if (!parent) return nullptr;
    path.remove_prefix(slash + 1);
  } else if (foreign) {
    path.remove_prefix(kForeignPrefix.size());
  }
  for (Object* match : Search(path, parent, true)) {
    if (match->foreign_ == foreign) return match;
  }
  return nullptr;
}

Object& Skin::Get(std::string_view path) const {
  if (Object* object = Find(path)) return *object;
  throw Error("the skin has no " + Quote(path));
}

std::vector<Object*> Skin::Search(std::string_view text, const Object* parent, bool all_modules) const {
  const NamePattern pattern(text);
  const auto in_scope = [&](const Object* object) {
    if (!parent) return all_modules || !object->foreign_;
    while (object && object->parent_ != parent) object = object->parent_;
    return object != nullptr;
  };
  std::vector<Object*> matches;
  // Names are sorted, so those that share a stem lie next to each other and the loop can stop at
  // the first misfit.
  auto named = by_name_.lower_bound(pattern.stem);
  const auto fits = [&] { return named != by_name_.end() && pattern.Fits(named->first); };
  // Thousands of widgets may each have a part of the same name; then the parent's own tree is the shorter way.
  if (parent && fits() && (pattern.open || parent->descendants_ever_ < named->second.size())) {
    CollectDescendants(*parent, pattern, matches);
  } else {
    for (; fits(); ++named) std::copy_if(named->second.begin(), named->second.end(), back_inserter(matches), in_scope);
  }
  // The index yields matches grouped by name and the walk yields them in tree order, so neither is
  // sure to give the order of making.
  std::sort(matches.begin(), matches.end(), [](const Object* a, const Object* b) { return a->serial_ < b->serial_; });
  return matches;
}

}  // namespace vendrel::sandbox

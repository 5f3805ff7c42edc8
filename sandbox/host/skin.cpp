#include "sandbox/host/skin.h"

#include <algorithm>

#include "sandbox/host/host.h"
#include "sandbox/host/kinds.h"

namespace vendrel::sandbox {
namespace {

/// A name, or the start of names when it ends in "*".
struct NamePattern {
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

void Skin::Load(const Var& root) {
  // A list would otherwise be taken for an object with the unknown members "0", "1" and so on.
  if (root.GetType() != VarType::Map || root.HasChild("0")) {
    throw Error("the skin must be an object, not " + (root.GetType() == VarType::Map ? "a list" : ToJson(root)),
                root.line());
  }
  if (root_) Remove(*root_);
  host_.engine().Configure(root.FindChild("host"));
  root_ = Build(root, nullptr, false);
}

void Skin::Add(Object& parent, const Var& entries) {
  if (entries.HasChild("0")) {
    for (int i = 0; i < entries.GetChildCount(); ++i) Build(entries.FindChildAt(i), &parent, parent.foreign_);
  } else if (entries.GetType() != VarType::Map || entries.GetChildCount() > 0) {
    Build(entries, &parent, parent.foreign_);
  }
}

void Skin::AddOtherModule(const Var& root) {
  Build(root, nullptr, true);
}

Object* Skin::Build(const Var& entry, Object* parent, bool foreign) {
  CheckEntry(entry);
  const std::string_view name = entry.FindChild("name").GetString();
  if (host_.faults().missing_objects.contains(name)) return nullptr;
  if (Reach* reach = host_.reach()) reach->objects.emplace(name);
  Object& object = *objects_.emplace_back(std::make_unique<Object>(host_, entry, parent, foreign));
  object.serial_ = objects_.size();
  by_name_[object.name()].push_back(&object);
  if (parent) parent->children_.push_back(&object);
  for (Object* above = parent; above; above = above->parent_) ++above->descendants_ever_;
  if (entry.HasChild("children")) Add(object, entry.FindChild("children"));
  return &object;
}

void Skin::Remove(Object& object) {
  if (object.parent_) std::erase(object.parent_->children_, &object);
  if (root_ == &object) root_ = nullptr;
  object.parent_ = nullptr;
  Unindex(object);
}

void Skin::Unindex(Object& object) {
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
  auto named = by_name_.lower_bound(pattern.stem);
  const auto fits = [&] { return named != by_name_.end() && pattern.Fits(named->first); };
  // Thousands of widgets may each have a part of the same name; then the parent's own tree is the shorter way.
  if (parent && fits() && (pattern.open || parent->descendants_ever_ < named->second.size())) {
    CollectDescendants(*parent, pattern, matches);
  } else {
    for (; fits(); ++named) std::copy_if(named->second.begin(), named->second.end(), back_inserter(matches), in_scope);
  }
  std::sort(matches.begin(), matches.end(), [](const Object* a, const Object* b) { return a->serial_ < b->serial_; });
  return matches;
}

}  // namespace vendrel::sandbox

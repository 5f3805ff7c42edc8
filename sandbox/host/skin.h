#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/host/object.h"

namespace vendrel::sandbox {

/// The objects that entries of a skin describe, read and checked once so that they can be added to many skins, as a
/// program that sets up thousands of hosts alike does. It refers to the entries, which must outlive it. A fault in an
/// entry is kept and thrown when adding reaches that entry, so that adding stops where it would have stopped anyway.
class SkinPlan {
 public:
  /// What Skin::Add takes: an entry, a list of entries, or an empty object for none.
  static SkinPlan Entries(const Var& entries);
  /// What Skin::Load takes: one entry, the root.
  static SkinPlan Root(const Var& root);

 private:
  friend class Skin;

  /// An entry, followed in the plan by its descendants.
  struct Node {
    std::optional<Object::Blueprint> blueprint;  // Absent for an entry that is at fault.
    std::optional<Error> fault;
    std::size_t end = 0;  // Where the entry's descendants end.
  };

  void ReadEntries(const Var& entries);
  void ReadEntry(const Var& entry);

  std::vector<Node> nodes_;
};

/// The module's tree of objects, and those of the other modules that the host runs. No object is destroyed before the
/// host is, not even a removed one.
class Skin {
 public:
  /// Marks another module's objects, in paths and in the transcript.
  static constexpr std::string_view kForeignPrefix = "other:";

  explicit Skin(Host& host) : host_(host) {}

  /// Replaces the module's tree; the root's member "host" configures the engine. Throws Error.
  void Load(const Var& root);
  /// The same from a plan of the root, which was made from `root`.
  void Load(const Var& root, const SkinPlan& plan);
  /// Adds an object, or a list of objects, after the parent's children. Throws Error.
  void Add(Object& parent, const Var& entries) { Add(parent, SkinPlan::Entries(entries)); }
  void Add(Object& parent, const SkinPlan& plan);
  /// The same, from a path and a JSON text.
  void Add(std::string_view parent, std::string_view json) { Add(Get(parent), ParseJson(json)); }
  /// Adds the tree of another module, which only host-wide searches see. Throws Error.
  void AddOtherModule(const Var& root);
  /// Takes an object and its descendants out of the skin.
  void Remove(Object& object);

  /// The module's first object of that name, or null.
  Object* FindNamed(std::string_view name) const;
  /// The first object at a path, or null: a name, or names joined by "/" of which each lies somewhere under the one
  /// before. A path that starts with kForeignPrefix leads into the other modules.
  Object* Find(std::string_view path) const;
  /// Like Find, but throws Error when there is no such object.
  Object& Get(std::string_view path) const;
  /// What IEngine::FindObjects finds, in the order in which the objects were made.
  std::vector<Object*> Search(std::string_view pattern, const Object* parent, bool all_modules) const;

  /// Every object that was ever made.
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

 private:
  /// Makes the plan's objects from `first` to `end` under the parent, and returns the first one made.
  Object* Build(const SkinPlan& plan, std::size_t first, std::size_t end, Object* parent, bool foreign);
  void Unindex(Object& object);

  Host& host_;
  Object* root_ = nullptr;
  std::vector<std::unique_ptr<Object>> objects_;
  // Keyed by the name of the first object of each, which lives as long as the skin.
  std::map<std::string_view, std::vector<Object*>> by_name_;
};

}  // namespace vendrel::sandbox

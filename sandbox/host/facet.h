#pragma once

#include "sandbox/common/transcript.h"
#include "vendrel/graph_object.h"

namespace vendrel::sandbox {

class Host;
class Object;

/// A list of two whole numbers as a Point or a Size.
template <typename Pair>
Pair ToPair(const Var& list) {
  return {list.FindChildAt(0).GetInt(), list.FindChildAt(1).GetInt()};
}

/// A Point, a Size or a Scale as a list.
template <typename Pair>
Var FromPair(const Pair& pair) {
  const auto [first, second] = pair;
  return Var().Append(first).Append(second);
}

/// What a kind adds to an object: an extension interface and the state behind it. Each facet is made from its object
/// and from the object's entry in the skin.
class Facet {
 public:
  explicit Facet(Object& object) : object_(object) {}
  Facet(const Facet&) = delete;
  Facet& operator=(const Facet&) = delete;
  virtual ~Facet() = default;

  /// The interface of that id, or null.
  virtual void* GetInterface(InterfaceId id) = 0;
  /// Adds members to what Object::State gives.
  virtual void Describe(Var& /*state*/) {}
  virtual void CheckNothingHeld() {}

 protected:
  Object& object() const { return object_; }
  Host& host() const;
  /// Enters an operation that only reads.
  void Enter(const char* operation) const;
  /// Enters an operation and writes it to the transcript. Returns 0, the setters' success.
  template <typename... Arguments>
  int Record(const char* operation, const Arguments&... arguments) const {
    Enter(operation);
    transcript().Record(label(), operation, arguments...);
    return 0;
  }
  /// Notes a rule that was broken on this object.
  void Fail(const std::string& what) const { transcript().Fail(label() + ": " + what); }

 private:
  Transcript& transcript() const;
  const std::string& label() const;

  Object& object_;
};

/// A facet that is one interface.
template <typename Interface>
class FacetOf : public Facet, public Interface {
 public:
  using Facet::Facet;
  void* GetInterface(InterfaceId id) override { return id == Interface::kId ? static_cast<Interface*>(this) : nullptr; }
};

}  // namespace vendrel::sandbox

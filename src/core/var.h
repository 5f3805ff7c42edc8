#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "core/numbers.h"
#include "vendrel/var.h"

namespace vendrel {

/// The module's own value tree. Texts, numbers and foreign trees convert implicitly, so that trees read like literals:
///
///     CQMVar command = VarMap({{"command", "open"}, {"params", VarMap({{"id", 7}})}, {"pos", VarList({10, 20})}});
///
/// Copies are deep and keep null values; a copy made through IQMVar turns them into empty texts, as Assign does.
/// Whatever is written to a value may lie inside that value. A null `const char*` counts as the empty text. A write
/// that cannot get memory throws std::bad_alloc and leaves the value as it was, except in a CHandedOutVar.
class CQMVar : public IQMVar {
 public:
  CQMVar();
  CQMVar(const char* text);
  CQMVar(std::string text);
  CQMVar(std::string_view text);
  CQMVar(std::int64_t value);
  /// Any other integer; a bool gives 0 or 1.
  template <std::integral T>
  CQMVar(T value) : CQMVar(static_cast<std::int64_t>(value)) {}
  CQMVar(double value);
  CQMVar(const IQMVar& source);

  CQMVar(const CQMVar& other);
  CQMVar& operator=(const CQMVar& other);
  /// Moving leaves `other` null; references to its children stay valid.
  CQMVar(CQMVar&& other) noexcept;
  CQMVar& operator=(CQMVar&& other) noexcept;
  virtual ~CQMVar();

  VarType GetType() const override;
  void SetInt64(std::int64_t value) override;
  void SetInt(int value) override;
  void SetDouble(double value) override;
  void SetLong(int value) override;
  void SetString(const char* text) override;
  void Assign(const IQMVar& source) override;
  const char* GetString() const override;
  int GetInt() const override;
  double GetDouble() const override;
  int GetIntStrict() const override;
  std::int64_t GetInt64() const override;
  CQMVar& GetOrCreateChildAt(int index) override;
  const CQMVar& FindChildAt(int index) const override;
  CQMVar& GetOrCreateChild(const char* name) override;
  const CQMVar& FindChild(const char* name) const override;
  int GetChildCount() const override;
  const char* GetChildName(int position) const override;
  bool HasChild(const char* name) const override;
  int Compare(const IQMVar& other) const override;
  bool IsNull() const override;

  /// Replaces the value by a text that holds all these bytes, NULs included.
  void AssignString(std::string_view text);
  /// All bytes of a text value; empty for every other kind, numbers too. Valid until the value is replaced.
  std::string_view GetText() const;

  /// Gives the named child this value, making the child when it is missing. Returns this map, for chaining.
  CQMVar& Set(std::string_view name, CQMVar value);
  /// Adds an entry to the end of a list. Returns this list, for chaining.
  CQMVar& Append(CQMVar value);

 private:
  struct Children;
  using Payload = std::variant<std::monostate, std::string, std::int64_t, double, std::unique_ptr<Children>>;

  /// Who writes into the value, which decides what a write does that cannot get memory. It belongs to the place, not
  /// to what is stored there: assignment, copies and moves leave it as it is.
  enum class Writer : std::uint8_t {
    Module,   ///< The module: the write throws.
    Outside,  ///< The host or the hub: the write changes nothing and makes the value Failed.
    Failed,   ///< A write from outside failed: every later write changes nothing.
  };

  friend CQMVar VarMap(std::initializer_list<std::pair<std::string_view, CQMVar>> children);
  friend class CHandedOutVar;

  explicit CQMVar(Writer writer);
  /// Runs a write that may allocate, as the writer wants it.
  template <typename Write>
  void WriteAs(Write write);
  /// GetOrCreateChild for an outside writer: a child that cannot be made is the shared failed value.
  CQMVar& ChildForOutside(const char* name) noexcept;
  /// Gives the whole tree back to the module; whether any write into it failed.
  bool EndOutsideWrites() noexcept;

  /// Null unless the value is a map.
  const Children* GetChildren() const;
  /// Turns anything but a map into an empty one.
  Children& MakeMap();
  CQMVar& MakeChild(std::string name);
  const CQMVar* LookUp(const char* name) const;
  bool Equals(const IQMVar& other) const;

  Payload payload_;
  /// The text of a number, written when it is first asked for; empty before. A read must not allocate.
  mutable NumberText number_text_{};
  Writer writer_ = Writer::Module;
};

/// A value that the module hands to the host or the hub to write into, during the call that hands it over. No write
/// into it, nor into any child that it gives, throws: a write that cannot get memory changes nothing and marks the
/// value failed, and a child that cannot be made is a shared value that takes no writes. The module then fails the
/// operation on its own side, when it takes the value back.
class CHandedOutVar {
 public:
  CHandedOutVar() = default;
  CHandedOutVar(const CHandedOutVar&) = delete;
  CHandedOutVar& operator=(const CHandedOutVar&) = delete;

  /// What the outside writes into. Valid while this lives.
  IQMVar& value() { return value_; }
  /// The value as it was written, which is from then on the module's own; std::bad_alloc when a write into it failed.
  CQMVar Take();

 private:
  CQMVar value_{CQMVar::Writer::Outside};
};

/// A point: x and y are the children "0" and "1".
class CQMVarPoint : public CQMVar {
 public:
  CQMVarPoint(int x, int y);
  CQMVarPoint(float x, float y);
  /// A deep copy of the source, whatever it holds.
  explicit CQMVarPoint(const IQMVar& source);
};

/// A rectangle: the four numbers are the children "0" to "3".
class CQMVarRect : public CQMVar {
 public:
  CQMVarRect(int a, int b, int c, int d);
};

/// A map of these children; an empty map (not null) when there are none.
CQMVar VarMap(std::initializer_list<std::pair<std::string_view, CQMVar>> children = {});

/// A list of these entries, named "0", "1" and so on; an empty map (not null) when there are none.
CQMVar VarList(std::initializer_list<CQMVar> entries = {});

/// The shared null value: what FindChild gives for a missing child, and the usual "no parameters".
const CQMVar& EmptyVar();

/// A copy of the value's text form.
std::string VarToString(const IQMVar& value);

/// The text that a value stands for where a text is read and a number may come in its place, as from a movie or a
/// page: a text as it is, an integer's digits, a double's exact decimal (DoubleToExactDecimal) rather than the six
/// digits of its text form. Anything else gives its text form.
std::string VarToExactText(const IQMVar& value);

/// Whether some entry of the list has exactly this text.
bool VarArrayContains(const IQMVar& list, std::string_view value);

}  // namespace vendrel

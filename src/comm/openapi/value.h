#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// The value trees of the platform protocol. They share nothing with IQMVar and never leave the module.
namespace vendrel::openapi {

class CVar;

/// The absence of a value: a missing member or element, or a variable that was never set. It is not null.
struct CEmptyVal {};
struct CNullVal {};
struct CTrueVal {};
struct CFalseVal {};
using CIntVar = std::int64_t;
using CDoubleVar = double;
/// UTF-8 bytes; zero bytes may occur.
using CStringVar = std::string;
using CArrayVar = std::vector<CVar>;
/// Ordered by the bytes of the names, which is also the order on the wire.
using CMapVar = std::map<std::string, CVar, std::less<>>;

/// The reading side of a value. Nothing is ever converted between strings and numbers, and a read of the wrong kind
/// gives 0, false, the empty text or the shared empty value. References and texts live until their owner changes.
/// A member name ends at its first zero byte.
class IVal {
 public:
  bool IsMap() const { return std::holds_alternative<CMapVar>(held_); }
  bool IsArray() const { return std::holds_alternative<CArrayVar>(held_); }
  bool IsString() const { return std::holds_alternative<CStringVar>(held_); }
  bool IsNull() const { return std::holds_alternative<CNullVal>(held_); }
  bool IsTrue() const { return std::holds_alternative<CTrueVal>(held_); }
  bool IsFalse() const { return std::holds_alternative<CFalseVal>(held_); }
  bool IsInt() const { return std::holds_alternative<CIntVar>(held_); }
  bool IsDouble() const { return std::holds_alternative<CDoubleVar>(held_); }

  /// The bytes of a string, the elements of an array or the members of an object.
  int Size() const;
  /// A string's bytes, zero-terminated; never null.
  const char* CStr() const;
  /// An integer's low 32 bits, or a double cut toward zero and saturated (not-a-number gives 0).
  int AsInt() const;
  /// An integer, or a double cut toward zero and saturated (not-a-number gives 0).
  std::int64_t AsInt64() const;
  double AsDouble() const;
  bool AsBool() const { return IsTrue(); }

  /// An array's element, or the shared empty value.
  const IVal& At(int index) const;
  /// An object's member, or the shared empty value, so that lookups chain.
  const IVal& Get(std::string_view name) const;
  /// An object's member, or null.
  const IVal* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  /// The name of an object's member by position, or null outside the members. Takes linear time: prefer Members().
  const char* KeyAt(int index) const;

  /// An array's elements; none for any other kind.
  const CArrayVar& Elements() const;
  /// An object's members; none for any other kind.
  const CMapVar& Members() const;

 private:
  friend class IVar;
  friend class CVar;

  // Only a CVar can be made, copied or destroyed.
  IVal();
  IVal(const IVal&);
  IVal(IVal&&) noexcept;
  ~IVal();

  std::variant<CEmptyVal, CNullVal, CTrueVal, CFalseVal, CIntVar, CDoubleVar, CStringVar, CArrayVar, CMapVar> held_;
};

/// The changing side of a value. Every setter replaces whatever was held.
class IVar : public IVal {
 public:
  /// The index that makes Element append.
  static constexpr int kAppend = -1;

  void SetNull();
  void SetBool(bool value);
  void SetDouble(double value);
  void SetInt64(std::int64_t value);
  void SetInt(int value) { SetInt64(value); }
  void SetString(std::string_view text);

  /// Replaces the value by a deep copy of the source, which may lie inside it.
  void DeepCopy(const IVal& source);
  void Assign(const IVal& source) { DeepCopy(source); }
  /// Takes the source's tree over without copying it. The source may lie inside this value.
  void Assign(CVar&& source);

  /// The element at the index; a value that is no array first becomes an empty one. A negative index appends one
  /// empty element, and an index past the end appends as many as it takes.
  CVar& Element(int index);
  /// The member of that name, added empty when missing; a value that is no object first becomes an empty one.
  CVar& Member(std::string_view name);

 private:
  friend class CVar;

  IVar() = default;
  explicit IVar(const IVal& source) : IVal(source) {}
  IVar(IVar&&) noexcept = default;
  ~IVar() = default;
};

/// A variable that owns a value and the whole tree below it. It starts empty, and copies are deep.
class CVar final : public IVar {
 public:
  CVar() = default;
  explicit CVar(const IVal& source) : IVar(source) {}
  explicit CVar(CArrayVar elements);
  explicit CVar(CMapVar members);
  CVar(const CVar& source) : IVar(static_cast<const IVal&>(source)) {}
  CVar(CVar&&) noexcept = default;
  CVar& operator=(const CVar& source);
  CVar& operator=(CVar&& source) noexcept;
  ~CVar() = default;
};

/// What IVal::At and IVal::Get answer for something that does not exist.
const CVar& SharedEmptyVar();

CVar MakeMapVar();
CVar MakeArrayVar();
CVar MakeNullVar();
CVar MakeStringVar(std::string_view utf8);

/// A string's whole text, zero bytes included; empty for any other kind. Lives until the value changes.
std::string_view ValueToString(const IVal& value);

}  // namespace vendrel::openapi

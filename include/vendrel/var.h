#pragma once

#include <cstdint>

namespace vendrel {

/// What an IQMVar holds. A null value reports String too; IQMVar::IsNull tells them apart.
enum class VarType : int { String = 0, Int = 1, Double = 2, Map = 3 };

/// The value tree that crosses every boundary: null, a UTF-8 text, a 64-bit integer, a double or a map of named
/// children. A list is a map whose children are named by their decimal index.
///
/// Host, hub and module each have their own implementation, so nobody may assume the class behind a value, and only
/// its maker destroys it. No operation locks: a tree belongs to one thread at a time (even for reading). No read
/// fails: a wrong kind or a missing child reads as the empty text or 0. A write that cannot get memory may throw
/// std::bad_alloc, except into the one value that the module hands out for writing, the `result` of
/// IFlashObject::CallFunction: a write into it, or into any child that it gives, never throws. Such a write changes
/// nothing and marks the value failed, a child that cannot be made is a value that takes no writes, and the module
/// fails the call on its own side once the host has returned. Every other value that the module hands out is const:
/// the host and the hub only read it. Every setter replaces the whole value, which ends the life of its text and of
/// all its children.
class IQMVar {
 public:
  /// The kind of the value.
  virtual VarType GetType() const = 0;

  /// Replaces the value by an integer.
  virtual void SetInt64(std::int64_t value) = 0;
  /// Replaces the value by an integer.
  virtual void SetInt(int value) = 0;
  /// Replaces the value by a double.
  virtual void SetDouble(double value) = 0;
  /// The same as SetInt.
  virtual void SetLong(int value) = 0;
  /// Replaces the value by a copy of the text, which may lie inside the old value.
  virtual void SetString(const char* text) = 0;
  /// Replaces the value by a deep copy of the source, which may lie inside it. A null source gives the empty text.
  virtual void Assign(const IQMVar& source) = 0;

  /// The text form, never null; empty for null and for a map. Valid until the value is replaced or destroyed.
  virtual const char* GetString() const = 0;
  /// A text's leading decimal number (saturated), an integer's low 32 bits, a double cut toward zero; else 0.
  virtual int GetInt() const = 0;
  /// A text's leading number, or the number itself; else 0.
  virtual double GetDouble() const = 0;
  /// Like GetInt, but a text gives 0.
  virtual int GetIntStrict() const = 0;
  /// Like GetInt, over 64 bits.
  virtual std::int64_t GetInt64() const = 0;

  /// GetOrCreateChild of the index written in decimal.
  virtual IQMVar& GetOrCreateChildAt(int index) = 0;
  /// FindChild of the index written in decimal. It goes by name, not by position.
  virtual const IQMVar& FindChildAt(int index) const = 0;
  /// The child of that name, added as null when missing; a value that is no map first becomes an empty one.
  /// The child stays valid until this value is replaced or destroyed.
  virtual IQMVar& GetOrCreateChild(const char* name) = 0;
  /// The child of that name, or a shared null value when there is none, so that lookups chain.
  virtual const IQMVar& FindChild(const char* name) const = 0;
  /// The number of children; 0 for anything but a map.
  virtual int GetChildCount() const = 0;
  /// The name at a position in byte order ("10" before "2"), or null outside the children. Lives as long as the child.
  virtual const char* GetChildName(int position) const = 0;
  /// Whether there is a child of that name, even a null one. False for a null name.
  virtual bool HasChild(const char* name) const = 0;

  /// 0 when equal, else -1. Kinds are never converted; the empty text equals null, but null equals only null.
  virtual int Compare(const IQMVar& other) const = 0;
  /// Whether the value holds nothing.
  virtual bool IsNull() const = 0;

 protected:
  ~IQMVar() = default;
};

}  // namespace vendrel

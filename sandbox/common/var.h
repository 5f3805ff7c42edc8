#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "vendrel/var.h"

namespace vendrel::sandbox {

/// The outside world's value tree. It shares no code with the module's, which must work on foreign values.
/// Copies are deep. Copying a Var keeps null values; Assign turns them into empty texts, as the contract says.
class Var final : public IQMVar {
 public:
  using Children = std::map<std::string, Var, std::less<>>;

  Var() = default;
  Var(const char* text) : value_(std::string(text ? text : "")) {}
  Var(std::string text) : value_(std::move(text)) {}
  template <std::integral T>
  Var(T number) : value_(static_cast<std::int64_t>(number)) {}
  Var(double number) : value_(number) {}
  /// An exact copy of any implementation's value, null values included.
  Var(const IQMVar& source);
  Var(const Var& other) : Var(static_cast<const IQMVar&>(other)) {}
  Var(Var&& other) noexcept = default;
  Var& operator=(Var other) noexcept;
  ~Var() = default;

  /// A map without children, which is not the same as null.
  static Var Map();
  /// The shared null value.
  static const Var& Null();

  VarType GetType() const override;
  void SetInt64(std::int64_t value) override { *this = Var(value); }
  void SetInt(int value) override { *this = Var(value); }
  void SetDouble(double value) override { *this = Var(value); }
  void SetLong(int value) override { *this = Var(value); }
  void SetString(const char* text) override { *this = Var(text); }
  void Assign(const IQMVar& source) override;
  const char* GetString() const override;
  int GetInt() const override;
  double GetDouble() const override;
  int GetIntStrict() const override;
  std::int64_t GetInt64() const override;
  Var& GetOrCreateChildAt(int index) override;
  const Var& FindChildAt(int index) const override;
  Var& GetOrCreateChild(const char* name) override;
  const Var& FindChild(const char* name) const override;
  int GetChildCount() const override;
  const char* GetChildName(int position) const override;
  bool HasChild(const char* name) const override;
  int Compare(const IQMVar& other) const override;
  bool IsNull() const override { return std::holds_alternative<std::monostate>(value_); }

  /// The children by name; none for anything but a map.
  const Children& children() const;
  /// Sets a child, and returns this map for chaining.
  Var& Set(std::string_view name, Var value);
  /// Adds an entry to the end of a list, and returns this list for chaining.
  Var& Append(Var value);
  /// Removes a child, if there is one.
  void Erase(std::string_view name);
  /// Merges a map into this one, level by level. Any other source replaces the value.
  void Merge(const IQMVar& source);

  /// The line of the JSON text on which the value began; 0 for a value that was not read, and for a copy.
  int line() const { return line_; }
  void set_line(int line) { line_ = line; }

 private:
  Children& MakeMap();

  std::variant<std::monostate, std::string, std::int64_t, double, std::unique_ptr<Children>> value_;
  mutable std::string number_text_;
  int line_ = 0;
};

}  // namespace vendrel::sandbox

#include "sandbox/common/var.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace vendrel::sandbox {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

/// The text from where a leading number would start, in the form that from_chars takes.
std::string_view NumberStart(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  return text;
}

std::int64_t LeadingInteger(std::string_view text) {
  text = NumberStart(text);
  std::int64_t number = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc::result_out_of_range) {
    return text.starts_with('-') ? Limits::min() : Limits::max();
  }
  return number;
}

double LeadingDouble(std::string_view text) {
  text = NumberStart(text);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::int64_t Truncate(double number) {
  if (std::isnan(number)) return 0;
  if (number >= static_cast<double>(Limits::max())) return Limits::max();
  return number <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<std::int64_t>(number);
}

Var Copy(const IQMVar& source, bool keep_nulls) {
  if (keep_nulls && source.IsNull()) return {};
  switch (source.GetType()) {
    case VarType::String:
      return source.GetString();
    case VarType::Int:
      return source.GetInt64();
    case VarType::Double:
      return source.GetDouble();
    case VarType::Map:
      break;
  }
  Var copy = Var::Map();
  if (const auto* own = dynamic_cast<const Var*>(&source)) {
    for (const auto& [name, child] : own->children()) copy.Set(name, Copy(child, keep_nulls));
    return copy;
  }
  for (int i = 0; i < source.GetChildCount(); ++i) {
    const char* name = source.GetChildName(i);
    copy.Set(name, Copy(source.FindChild(name), keep_nulls));
  }
  return copy;
}

}  // namespace

Var::Var(const IQMVar& source) : Var(Copy(source, true)) {}

Var& Var::operator=(Var other) noexcept {
  value_ = std::move(other.value_);
  line_ = other.line_;
  number_text_.clear();
  return *this;
}

Var Var::Map() {
  Var map;
  map.MakeMap();
  return map;
}

const Var& Var::Null() {
  static const Var kNull;
  return kNull;
}

VarType Var::GetType() const {
  constexpr VarType kTypes[] = {VarType::String, VarType::String, VarType::Int, VarType::Double, VarType::Map};
  return kTypes[value_.index()];
}

void Var::Assign(const IQMVar& source) {
  *this = Copy(source, false);
}

const char* Var::GetString() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return text->c_str();
  if (!number_text_.empty()) return number_text_.c_str();
  if (const auto* integer = std::get_if<std::int64_t>(&value_)) number_text_ = std::to_string(*integer);
  if (const auto* number = std::get_if<double>(&value_)) {
    constexpr int kSignificantDigits = 6;
    char digits[32];
    number_text_.assign(
        digits, std::to_chars(digits, std::end(digits), *number, std::chars_format::general, kSignificantDigits).ptr);
  }
  return number_text_.c_str();
}

int Var::GetInt() const {
  if (GetType() == VarType::Int) return static_cast<int>(GetInt64());
  return static_cast<int>(
      std::clamp<std::int64_t>(GetInt64(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Var::GetDouble() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return LeadingDouble(*text);
  if (const auto* number = std::get_if<double>(&value_)) return *number;
  return static_cast<double>(GetInt64());
}

int Var::GetIntStrict() const {
  return GetType() == VarType::String ? 0 : GetInt();
}

std::int64_t Var::GetInt64() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return LeadingInteger(*text);
  if (const auto* integer = std::get_if<std::int64_t>(&value_)) return *integer;
  if (const auto* number = std::get_if<double>(&value_)) return Truncate(*number);
  return 0;
}

Var& Var::GetOrCreateChildAt(int index) {
  return GetOrCreateChild(std::to_string(index).c_str());
}

const Var& Var::FindChildAt(int index) const {
  return FindChild(std::to_string(index).c_str());
}

Var& Var::GetOrCreateChild(const char* name) {
  std::string key = name;  // It may lie inside the text that the map replaces.
  return MakeMap()[std::move(key)];
}

const Var& Var::FindChild(const char* name) const {
  const auto found = children().find(std::string_view(name));
  return found == children().end() ? Null() : found->second;
}

int Var::GetChildCount() const {
  return static_cast<int>(children().size());
}

const char* Var::GetChildName(int position) const {
  if (position < 0 || position >= GetChildCount()) return nullptr;
  return std::next(children().begin(), position)->first.c_str();
}

bool Var::HasChild(const char* name) const {
  return name && children().contains(std::string_view(name));
}

int Var::Compare(const IQMVar& other) const {
  const auto equal = [&] {
    if (IsNull()) return other.IsNull();
    if (GetType() != other.GetType()) return false;
    if (GetType() == VarType::String) return std::strcmp(GetString(), other.GetString()) == 0;
    if (GetType() == VarType::Int) return GetInt64() == other.GetInt64();
    if (GetType() == VarType::Double) return GetDouble() == other.GetDouble();
    return GetChildCount() == other.GetChildCount() &&
           std::all_of(children().begin(), children().end(), [&](const auto& child) {
             const char* name = child.first.c_str();
             return other.HasChild(name) && child.second.Compare(other.FindChild(name)) == 0;
           });
  };
  return equal() ? 0 : -1;
}

const Var::Children& Var::children() const {
  static const Children kNone;
  const auto* map = std::get_if<std::unique_ptr<Children>>(&value_);
  return map && *map ? **map : kNone;
}

Var& Var::Set(std::string_view name, Var value) {
  std::string key(name);
  MakeMap()[std::move(key)] = std::move(value);
  return *this;
}

Var& Var::Append(Var value) {
  return Set(std::to_string(GetChildCount()), std::move(value));
}

void Var::Erase(std::string_view name) {
  if (GetType() == VarType::Map) MakeMap().erase(std::string(name));
}

void Var::Merge(const IQMVar& source) {
  if (source.GetType() != VarType::Map) {
    *this = Var(source);
    return;
  }
  const Var copy(source);
  MakeMap();
  for (const auto& [name, child] : copy.children()) GetOrCreateChild(name.c_str()).Merge(child);
}

Var::Children& Var::MakeMap() {
  auto* map = std::get_if<std::unique_ptr<Children>>(&value_);
  if (map && *map) return **map;
  number_text_.clear();
  return *value_.emplace<std::unique_ptr<Children>>(std::make_unique<Children>());
}

}  // namespace vendrel::sandbox

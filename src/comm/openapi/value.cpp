/*
 * Implements a value that holds one kind of content at a time, such as text, a number, an array or
 * a map. Reading through IVal doesn't change it, and a wrong kind, a missing name or an index out
 * of range gives an empty result. Writing through IVar switches the kind where needed. Since a
 * source may lie inside the value being written, the new content is built before the old is
 * dropped.
 */
#include "comm/openapi/value.h"

#include <iterator>
#include <utility>

#include "core/ascii.h"
#include "core/numbers.h"

namespace vendrel::openapi {
namespace {

/// The held value of that kind, which first replaces a value of any other.
template <class Kind, class Variant>
Kind& Become(Variant& held) {
  // Content of the right kind is kept as it is. Otherwise the old content is destroyed, and
  // references into it are no longer valid.
  Kind* value = std::get_if<Kind>(&held);
  return value ? *value : held.template emplace<Kind>();
}

template <class Kind, class Variant>
const Kind& HeldOrEmpty(const Variant& held) {
  if (const Kind* value = std::get_if<Kind>(&held)) return *value;
  // Being static, the empty value outlives the call, so a reference to it can be returned.
  static const Kind kEmpty;
  return kEmpty;
}

}  // namespace

IVal::IVal() = default;
IVal::IVal(const IVal&) = default;
IVal::IVal(IVal&&) noexcept = default;
IVal::~IVal() = default;

// Text counts in bytes, arrays and maps in entries, and other kinds give 0 because Members is
// empty for them.
int IVal::Size() const {
  if (const auto* text = std::get_if<CStringVar>(&held_)) return static_cast<int>(text->size());
  return static_cast<int>(IsArray() ? Elements().size() : Members().size());
}

const char* IVal::CStr() const {
  const auto* text = std::get_if<CStringVar>(&held_);
  return text ? text->c_str() : "";
}

int IVal::AsInt() const {
  // A whole number too large for an int keeps only its low bits: 4294967301 gives 5.
  return IsDouble() ? TruncateToInt(AsDouble()) : static_cast<int>(AsInt64());
}

std::int64_t IVal::AsInt64() const {
  // Whole numbers skip the detour through double, which is inexact above 2^53. Kinds that are not
  // numbers end up as 0, even the text "5".
  if (const auto* integer = std::get_if<CIntVar>(&held_)) return *integer;
  return TruncateToInt64(AsDouble());
}

double IVal::AsDouble() const {
  if (const auto* integer = std::get_if<CIntVar>(&held_)) return static_cast<double>(*integer);
  const auto* number = std::get_if<CDoubleVar>(&held_);
  return number ? *number : 0.0;
}

const IVal& IVal::At(int index) const {
  const CArrayVar& elements = Elements();
  return index >= 0 && index < std::ssize(elements) ? elements[index] : SharedEmptyVar();
}

const IVal& IVal::Get(std::string_view name) const {
  const IVal* member = Find(name);
  return member ? *member : SharedEmptyVar();
}

const IVal* IVal::Find(std::string_view name) const {
  const CMapVar& members = Members();
  // The name is cut at its first NUL, just as Member does when it stores one, so both arrive at
  // the same key.
  const auto found = members.find(UpToNul(name));
  return found == members.end() ? nullptr : &found->second;
}

// Null, not an empty string, marks an index out of range.
const char* IVal::KeyAt(int index) const {
  const CMapVar& members = Members();
  return index >= 0 && index < std::ssize(members) ? std::next(members.begin(), index)->first.c_str() : nullptr;
}

const CArrayVar& IVal::Elements() const {
  return HeldOrEmpty<CArrayVar>(held_);
}

const CMapVar& IVal::Members() const {
  return HeldOrEmpty<CMapVar>(held_);
}

void IVar::SetNull() {
  held_ = CNullVal{};
}

void IVar::SetBool(bool value) {
  if (value) {
    held_ = CTrueVal{};
  } else {
    held_ = CFalseVal{};
  }
}

void IVar::SetDouble(double value) {
  held_ = value;
}

void IVar::SetInt64(std::int64_t value) {
  held_ = value;
}

void IVar::SetString(std::string_view text) {
  // The copy comes first: the text may lie inside the old value.
  held_ = CStringVar(text);
}

void IVar::DeepCopy(const IVal& source) {
  // The source may be a part of this value, so it is copied in full before the old content goes.
  held_ = CVar(source).held_;
}

void IVar::Assign(CVar&& source) {
  // The temporary takes the content out first, so a value can be replaced by its own element, or
  // by itself, without loss.
  held_ = CVar(std::move(source)).held_;
}

// A negative index appends. Index 5 in an array of two makes it six long, with empty values in
// between. Growth may move the elements, so references taken earlier should not be kept.
CVar& IVar::Element(int index) {
  CArrayVar& elements = Become<CArrayVar>(held_);
  if (index < 0) return elements.emplace_back();
  if (index >= std::ssize(elements)) elements.resize(static_cast<std::size_t>(index) + 1);
  return elements[index];
}

// A member that already exists is returned unchanged; a missing one is added empty.
CVar& IVar::Member(std::string_view name) {
  // The copy comes first: the name may lie inside the old value.
  std::string key(UpToNul(name));
  CMapVar& members = Become<CMapVar>(held_);
  // Names mostly arrive in order, and then the hint spares the search.
  return members.try_emplace(members.end(), std::move(key))->second;
}

CVar::CVar(CArrayVar elements) {
  held_ = std::move(elements);
}

CVar::CVar(CMapVar members) {
  held_ = std::move(members);
}

CVar& CVar::operator=(const CVar& source) {
  Assign(source);
  return *this;
}

CVar& CVar::operator=(CVar&& source) noexcept {
  Assign(std::move(source));
  return *this;
}

const CVar& SharedEmptyVar() {
  static const CVar kEmpty;
  return kEmpty;
}

CVar MakeMapVar() {
  return CVar(CMapVar());
}

CVar MakeArrayVar() {
  return CVar(CArrayVar());
}

CVar MakeNullVar() {
  CVar value;
  value.SetNull();
  return value;
}

CVar MakeStringVar(std::string_view utf8) {
  CVar value;
  value.SetString(utf8);
  return value;
}

// Kinds other than text give an empty view and are not converted. The size is passed along so that
// text with a NUL inside stays whole. The view points into the value and is valid only while that
// text is unchanged.
std::string_view ValueToString(const IVal& value) {
  return value.IsString() ? std::string_view(value.CStr(), value.Size()) : std::string_view();
}

}  // namespace vendrel::openapi

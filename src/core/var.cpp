#include "core/var.h"

#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <map>
#include <new>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/numbers.h"

namespace vendrel {
namespace {

const char* TextOrEmpty(const char* text) {
  return text ? text : "";
}

/// The name of a list entry, written without allocating.
class IndexName {
 public:
  explicit IndexName(int index) { std::to_chars(text_.data(), text_.data() + text_.size() - 1, index); }
  const char* c_str() const { return text_.data(); }

 private:
  std::array<char, sizeof("-2147483648")> text_{};
};

}  // namespace

struct CQMVar::Children {
  Children() = default;
  Children(const Children& other) : by_name(other.by_name) {}
  Children& operator=(const Children&) = delete;

  /// A read by the host or the hub, which must not fail: without memory for the index the name is looked for.
  const char* NameAt(std::size_t position) const noexcept {
    // No child is ever removed, so the index is current exactly when its size is.
    if (names.size() != by_name.size()) {
      try {
        names.reserve(by_name.size());
      } catch (const std::bad_alloc&) {
        names.clear();
        return std::next(by_name.begin(), static_cast<std::ptrdiff_t>(position))->first.c_str();
      }
      names.clear();
      for (const auto& [name, child] : by_name) names.push_back(name.c_str());
    }
    return names[position];
  }

  /// Gives a null `copy` what Assign makes of one of the module's own values.
  static void CopyForAssign(const CQMVar& source, CQMVar& copy);
  void CopyForAssign(const Children& source);

  std::map<std::string, CQMVar, std::less<>> by_name;
  /// The names by position, which keeps a walk over a wide map linear.
  mutable std::vector<const char*> names;
};

// What the walk through IQMVar gives (null becomes the empty text, texts and names end at their first NUL), read
// straight from the payload: node by node, without a search in the source or in the copy.
void CQMVar::Children::CopyForAssign(const CQMVar& source, CQMVar& copy) {
  if (const auto* integer = std::get_if<std::int64_t>(&source.payload_)) {
    copy.payload_ = *integer;
  } else if (const auto* real = std::get_if<double>(&source.payload_)) {
    copy.payload_ = *real;
  } else if (const Children* children = source.GetChildren()) {
    copy.MakeMap().CopyForAssign(*children);
  } else {
    copy.payload_.emplace<std::string>(source.GetString());
  }
}

void CQMVar::Children::CopyForAssign(const Children& source) {
  for (const auto& [name, child] : source.by_name) {
    const std::string_view visible = std::string_view(name).substr(0, name.find('\0'));
    if (visible.size() == name.size()) {
      const auto made = by_name.emplace_hint(by_name.end(), std::piecewise_construct, std::tie(name), std::tuple());
      CopyForAssign(child, made->second);
      continue;
    }
    // Cut at a NUL, the name finds the child of its own name, if any; an earlier child may have given it already.
    const auto [made, added] = by_name.try_emplace(std::string(visible));
    if (!added) continue;
    const auto found = source.by_name.find(visible);
    CopyForAssign(found == source.by_name.end() ? EmptyVar() : found->second, made->second);
  }
}

CQMVar::CQMVar() = default;
CQMVar::CQMVar(const char* text) : CQMVar(std::string(TextOrEmpty(text))) {}
CQMVar::CQMVar(std::string text) : payload_(std::move(text)) {}
CQMVar::CQMVar(std::string_view text) : CQMVar(std::string(text)) {}
CQMVar::CQMVar(std::int64_t value) : payload_(value) {}
CQMVar::CQMVar(double value) : payload_(value) {}
CQMVar::CQMVar(Writer writer) : writer_(writer) {}

CQMVar::CQMVar(const IQMVar& source) {
  // Known by the address of the class's own type descriptor rather than by its name, which another side may share.
  if (&typeid(source) == &typeid(CQMVar)) {
    Children::CopyForAssign(static_cast<const CQMVar&>(source), *this);
    return;
  }
  switch (source.GetType()) {
    case VarType::String:
      payload_ = std::string(TextOrEmpty(source.GetString()));
      break;
    case VarType::Int:
      payload_ = source.GetInt64();
      break;
    case VarType::Double:
      payload_ = source.GetDouble();
      break;
    case VarType::Map:
      MakeMap();
      for (int i = 0; i < source.GetChildCount(); ++i) {
        const char* name = TextOrEmpty(source.GetChildName(i));
        MakeChild(name) = CQMVar(source.FindChild(name));
      }
      break;
  }
}

CQMVar::CQMVar(const CQMVar& other) : IQMVar() {
  std::visit(
      [this]<typename T>(const T& value) {
        if constexpr (std::is_same_v<T, std::unique_ptr<Children>>) {
          payload_ = std::make_unique<Children>(*value);
        } else {
          payload_ = value;
        }
      },
      other.payload_);
}

CQMVar::CQMVar(CQMVar&& other) noexcept : payload_(std::move(other.payload_)) {
  other.payload_.emplace<0>();
}

CQMVar& CQMVar::operator=(const CQMVar& other) {
  return *this = CQMVar(other);
}

// Every write ends here. The new payload is taken out first, because `other` may be a descendant of this value.
CQMVar& CQMVar::operator=(CQMVar&& other) noexcept {
  if (writer_ == Writer::Failed) return *this;
  CQMVar taken(std::move(other));
  payload_ = std::move(taken.payload_);
  number_text_[0] = '\0';
  return *this;
}

CQMVar::~CQMVar() = default;

VarType CQMVar::GetType() const {
  if (std::holds_alternative<std::int64_t>(payload_)) return VarType::Int;
  if (std::holds_alternative<double>(payload_)) return VarType::Double;
  return GetChildren() ? VarType::Map : VarType::String;
}

bool CQMVar::IsNull() const {
  return std::holds_alternative<std::monostate>(payload_);
}

void CQMVar::SetInt64(std::int64_t value) {
  *this = CQMVar(value);
}
void CQMVar::SetInt(int value) {
  SetInt64(value);
}
void CQMVar::SetLong(int value) {
  SetInt64(value);
}
void CQMVar::SetDouble(double value) {
  *this = CQMVar(value);
}
void CQMVar::SetString(const char* text) {
  WriteAs([this, text] { *this = CQMVar(text); });
}
void CQMVar::AssignString(std::string_view text) {
  *this = CQMVar(text);
}
void CQMVar::Assign(const IQMVar& source) {
  // A copy would turn the null values into empty texts and end the references to the children.
  if (&source == this) return;
  WriteAs([this, &source] { *this = CQMVar(source); });
}

template <typename Write>
void CQMVar::WriteAs(Write write) {
  if (writer_ == Writer::Module) return write();
  if (writer_ == Writer::Failed) return;
  try {
    write();
  } catch (const std::bad_alloc&) {
    writer_ = Writer::Failed;
  }
}

const char* CQMVar::GetString() const {
  if (const auto* text = std::get_if<std::string>(&payload_)) return text->c_str();
  const VarType type = GetType();
  if (type != VarType::Int && type != VarType::Double) return "";
  if (number_text_[0] == '\0') number_text_ = type == VarType::Int ? Int64Text(GetInt64()) : DoubleText(GetDouble());
  return number_text_.data();
}

std::string_view CQMVar::GetText() const {
  const auto* text = std::get_if<std::string>(&payload_);
  return text ? std::string_view(*text) : std::string_view("");
}

int CQMVar::GetInt() const {
  return GetType() == VarType::String ? StringToInt(GetText()) : GetIntStrict();
}

int CQMVar::GetIntStrict() const {
  if (const auto* integer = std::get_if<std::int64_t>(&payload_)) return static_cast<int>(*integer);
  if (const auto* real = std::get_if<double>(&payload_)) return TruncateToInt(*real);
  return 0;
}

std::int64_t CQMVar::GetInt64() const {
  if (const auto* integer = std::get_if<std::int64_t>(&payload_)) return *integer;
  if (const auto* real = std::get_if<double>(&payload_)) return TruncateToInt64(*real);
  return StringToInt64(GetText());
}

double CQMVar::GetDouble() const {
  if (const auto* integer = std::get_if<std::int64_t>(&payload_)) return static_cast<double>(*integer);
  if (const auto* real = std::get_if<double>(&payload_)) return *real;
  return StringToDouble(GetText());
}

const CQMVar::Children* CQMVar::GetChildren() const {
  const auto* children = std::get_if<std::unique_ptr<Children>>(&payload_);
  return children ? children->get() : nullptr;
}

CQMVar::Children& CQMVar::MakeMap() {
  if (!GetChildren()) payload_ = std::make_unique<Children>();
  return *std::get<std::unique_ptr<Children>>(payload_);
}

// The name comes as a copy: the caller's may be the very text that MakeMap destroys.
CQMVar& CQMVar::MakeChild(std::string name) {
  return MakeMap().by_name[std::move(name)];
}

const CQMVar* CQMVar::LookUp(const char* name) const {
  const Children* children = GetChildren();
  if (!children || !name) return nullptr;
  const auto found = children->by_name.find(std::string_view(name));
  return found == children->by_name.end() ? nullptr : &found->second;
}

CQMVar& CQMVar::GetOrCreateChild(const char* name) {
  return writer_ == Writer::Module ? MakeChild(TextOrEmpty(name)) : ChildForOutside(TextOrEmpty(name));
}
CQMVar& CQMVar::GetOrCreateChildAt(int index) {
  return GetOrCreateChild(IndexName(index).c_str());
}

CQMVar& CQMVar::ChildForOutside(const char* name) noexcept {
  // Every write into it changes nothing, so that it can serve every thread.
  static CQMVar failed(Writer::Failed);
  if (writer_ == Writer::Outside) {
    try {
      CQMVar& child = MakeChild(name);
      // The outside reaches a child for writing only through here, so only such a child needs to be told.
      if (child.writer_ == Writer::Module) child.writer_ = Writer::Outside;
      return child;
    } catch (const std::bad_alloc&) {
      writer_ = Writer::Failed;
    }
  }
  return failed;
}

// Only a child that the outside was given is not the module's, and only through such a child did it reach others.
bool CQMVar::EndOutsideWrites() noexcept {
  if (writer_ == Writer::Module) return false;
  bool failed = writer_ == Writer::Failed;
  writer_ = Writer::Module;
  if (const auto* children = std::get_if<std::unique_ptr<Children>>(&payload_)) {
    for (auto& [name, child] : (*children)->by_name) failed = child.EndOutsideWrites() || failed;
  }
  return failed;
}

CQMVar CHandedOutVar::Take() {
  if (value_.EndOutsideWrites()) throw std::bad_alloc();
  return std::move(value_);
}

const CQMVar& CQMVar::FindChild(const char* name) const {
  const CQMVar* child = LookUp(TextOrEmpty(name));
  return child ? *child : EmptyVar();
}

const CQMVar& CQMVar::FindChildAt(int index) const {
  return FindChild(IndexName(index).c_str());
}
bool CQMVar::HasChild(const char* name) const {
  return LookUp(name) != nullptr;
}

int CQMVar::GetChildCount() const {
  const Children* children = GetChildren();
  return children ? static_cast<int>(children->by_name.size()) : 0;
}

const char* CQMVar::GetChildName(int position) const {
  if (position < 0 || position >= GetChildCount()) return nullptr;
  return GetChildren()->NameAt(static_cast<std::size_t>(position));
}

CQMVar& CQMVar::Set(std::string_view name, CQMVar value) {
  MakeChild(std::string(name)) = std::move(value);
  return *this;
}

CQMVar& CQMVar::Append(CQMVar value) {
  return Set(IndexName(GetChildCount()).c_str(), std::move(value));
}

int CQMVar::Compare(const IQMVar& other) const {
  return Equals(other) ? 0 : -1;
}

bool CQMVar::Equals(const IQMVar& other) const {
  if (IsNull()) return other.IsNull();
  const VarType type = GetType();
  if (type != other.GetType()) return false;
  if (type == VarType::String) return std::strcmp(GetString(), TextOrEmpty(other.GetString())) == 0;
  if (type == VarType::Int) return GetInt64() == other.GetInt64();
  if (type == VarType::Double) return GetDouble() == other.GetDouble();

  if (GetChildCount() != other.GetChildCount()) return false;
  int position = 0;
  for (const auto& [name, child] : GetChildren()->by_name) {
    if (name != TextOrEmpty(other.GetChildName(position++))) return false;
    if (!child.Equals(other.FindChild(name.c_str()))) return false;
  }
  return true;
}

CQMVarPoint::CQMVarPoint(int x, int y) : CQMVar(VarList({x, y})) {}
CQMVarPoint::CQMVarPoint(float x, float y) : CQMVar(VarList({double{x}, double{y}})) {}
CQMVarPoint::CQMVarPoint(const IQMVar& source) : CQMVar(source) {}

CQMVarRect::CQMVarRect(int a, int b, int c, int d) : CQMVar(VarList({a, b, c, d})) {}

CQMVar VarMap(std::initializer_list<std::pair<std::string_view, CQMVar>> children) {
  CQMVar map;
  map.MakeMap();
  for (const auto& [name, value] : children) map.Set(name, value);
  return map;
}

CQMVar VarList(std::initializer_list<CQMVar> entries) {
  CQMVar list = VarMap();
  for (const CQMVar& entry : entries) list.Append(entry);
  return list;
}

const CQMVar& EmptyVar() {
  static const CQMVar kEmpty;
  return kEmpty;
}

std::string VarToString(const IQMVar& value) {
  return TextOrEmpty(value.GetString());
}

std::string VarToExactText(const IQMVar& value) {
  switch (value.GetType()) {
    case VarType::Int:
      return FormatInt64(value.GetInt64());
    case VarType::Double:
      return DoubleToExactDecimal(value.GetDouble());
    default:
      return VarToString(value);
  }
}

bool VarArrayContains(const IQMVar& list, std::string_view value) {
  for (int i = 0; i < list.GetChildCount(); ++i) {
    if (value == TextOrEmpty(list.FindChildAt(i).GetString())) return true;
  }
  return false;
}

}  // namespace vendrel

/*
 * Implements a skin object: the module's calls on it, and what a player or the host does to it.
 * Module calls go through Host::Enter, with Read serving attribute getters and Record or Write
 * serving the calls that go to the transcript. Click, Type and SendEvent meet in Raise, which
 * passes the event to the host's sink. The object holds the common attributes, and its facets
 * supply the other interfaces and add their own part to the state.
 */
#include "sandbox/host/object.h"

#include "sandbox/host/controls.h"
#include "sandbox/host/host.h"
#include "sandbox/host/kinds.h"

namespace vendrel::sandbox {
namespace {

// Null means that the entry has no such member, so an explicit 0 still turns off a flag that is on
// by default.
bool FlagOr(const Var& value, bool fallback) {
  return value.IsNull() ? fallback : value.GetInt() != 0;
}

Scale ToScale(const Var& list) {
  if (list.IsNull()) return {};
  return {static_cast<float>(list.FindChildAt(0).GetDouble()), static_cast<float>(list.FindChildAt(1).GetDouble())};
}

// The four rules stand in the order left, width, top, height, the same as in SetAutoSize. The
// initializers must follow the declaration order of Attributes.
Object::Attributes ReadAttributes(const Var& entry) {
  const auto rule = [&](int index) { return entry.FindChild("autosize").FindChildAt(index).GetInt(); };
  return {
      .visible = FlagOr(entry.FindChild("visible"), true),
      .enabled = FlagOr(entry.FindChild("enabled"), true),
      .position = ToPair<Point>(entry.FindChild("pos")),
      .size = ToPair<Size>(entry.FindChild("size")),
      .text = entry.FindChild("text").GetString(),
      .font = entry.FindChild("font").GetString(),
      .color = static_cast<Color>(entry.FindChild("color").GetInt64()),
      .transparency = static_cast<float>(entry.FindChild("transparency").GetDouble()),
      .scaling = ToScale(entry.FindChild("scaling")),
      .scale = ToScale(entry.FindChild("scale")),
      .auto_size = {rule(0), rule(1), rule(2), rule(3)},
  };
}

}  // namespace

Object::Blueprint::Blueprint(const Var& read)
    : entry(read),
      name(read.FindChild("name").GetString()),
      attributes(ReadAttributes(read)),
      properties(read.FindChild("properties")) {}

// The label stays empty for a named object of the module's own skin, and label() then gives the
// name. A foreign object gets the prefix, and one without a name is called "(unnamed)".
Object::Object(Host& host, const Blueprint& blueprint, Object* parent, bool foreign)
    : host_(host),
      foreign_(foreign),
      name_(blueprint.name),
      label_(foreign || name_.empty()
                 ? std::string(foreign ? Skin::kForeignPrefix : "") + (name_.empty() ? "(unnamed)" : name_)
                 : ""),
      attributes_(blueprint.attributes),
      properties_(std::make_unique<Var>(blueprint.properties)),
      parent_(parent) {
  // Runs in the body, once the other members are set, because each facet gets a reference to this
  // object.
  facets_ = MakeFacets(*this, blueprint.entry);
}

Var Object::State() {
  Var rules;
  for (const int rule : attributes_.auto_size) rules.Append(rule);
  Var state;
  state.Set("visible", attributes_.visible).Set("enabled", attributes_.enabled);
  state.Set("pos", FromPair(attributes_.position)).Set("size", FromPair(attributes_.size));
  state.Set("text", attributes_.text).Set("font", attributes_.font).Set("color", attributes_.color);
  state.Set("transparency", attributes_.transparency).Set("autosize", rules).Set("properties", *properties_);
  state.Set("scaling", FromPair(attributes_.scaling)).Set("scale", FromPair(attributes_.scale));
  for (const auto& facet : facets_) facet->Describe(state);
  return state;
}

int Object::Raise(Event event, const IQMVar& param) {
  return foreign_ ? kNotHandled : host_.Deliver(this, event, param);
}

int Object::Click(Point where) {
  if (auto* check = Find<CheckButton>()) check->Toggle();
  return Raise(Event::Click, FromPair(where));
}

int Object::Type(std::string text) {
  // Equal text raises nothing, so a handler that sets the same text again doesn't start an endless
  // round of events.
  if (text == attributes_.text) return kNotHandled;
  attributes_.text = std::move(text);
  return Raise(Event::TextChanged);
}

void Object::CheckNothingHeld() {
  for (const auto& facet : facets_) facet->CheckNothingHeld();
}

template <typename... Arguments>
int Object::Record(const char* operation, const Arguments&... arguments) {
  host_.Enter(operation);
  host_.transcript().Record(label(), operation, arguments...);
  return 0;
}

const Object::Attributes& Object::Read(const char* operation) {
  host_.Enter(operation);
  return attributes_;
}

template <typename Attribute, typename... Arguments>
int Object::Write(const char* operation, Attribute& attribute, const Arguments&... arguments) {
  Record(operation, arguments...);
  // Braces let one template build a bool, a string, a two-number pair or the array of four rules
  // from the arguments.
  attribute = Attribute{arguments...};
  return 0;
}

void* Object::GetInterface(InterfaceId id) {
  host_.Enter("GetInterface");
  const auto& refused = host_.faults().refused_interfaces;
  // Refusal is tested first, so it can also withhold the object's own interface, and a refused
  // request isn't noted in the reach.
  if (!refused.empty() && (refused.contains({name_, id}) || refused.contains({"*", id}))) return nullptr;
  if (id == kId) return static_cast<IGraphObject*>(this);
  // Noted before the search, so an interface that no facet has is noted too.
  if (Reach* reach = host_.reach()) reach->interfaces.emplace(name_, id);
  for (const auto& facet : facets_) {
    if (void* found = facet->GetInterface(id)) return found;
  }
  return nullptr;
}

void Object::SendEvent(Event event, const IQMVar& param) {
  Record("SendEvent", event, param);
  // The copy keeps the value alive when a handler replaces the tree that it came from, such as
  // this object's properties.
  Raise(event, Var(param));
}

IGraphObject* Object::GetParent() {
  host_.Enter("GetParent");
  return parent_;
}

IGraphObject* Object::GetChild(int index) {
  host_.Enter("GetChild");
  // A negative index becomes a huge unsigned number and so gives null as well.
  return static_cast<std::size_t>(index) < children_.size() ? children_[index] : nullptr;
}

int Object::GetChildCount() {
  host_.Enter("GetChildCount");
  return static_cast<int>(children_.size());
}

const char* Object::GetName() {
  host_.Enter("GetName");
  return name_.c_str();
}

int Object::SetText(const char* text) {
  Record("SetText", text);
  // Going through Type makes the module's own change raise Event::TextChanged before this returns.
  // The handler's answer is dropped.
  Type(text);
  return 0;
}

int Object::SetTimer(int milliseconds) {
  host_.clock().SetAlarm(this, milliseconds, Clock::Rank::Timer, [this] { Raise(Event::Timer); });
  return Record("SetTimer", milliseconds);
}

const IQMVar& Object::GetProperties() {
  host_.Enter("GetProperties");
  return *properties_;
}

int Object::SetProperties(const IQMVar& properties) {
  Record("SetProperties", properties);
  // The new tree is built before the old one is freed, so the argument may lie inside the old
  // tree. References from an earlier GetProperties end here.
  properties_ = std::make_unique<Var>(properties);
  return 0;
}

int Object::GetAutoSize(int* left, int* width, int* top, int* height) {
  const auto& rules = Read("GetAutoSize").auto_size;
  *left = rules[0];
  *width = rules[1];
  *top = rules[2];
  *height = rules[3];
  return 0;
}

int Object::SetAutoSize(int left, int width, int top, int height) {
  return Write("SetAutoSize", attributes_.auto_size, left, width, top, height);
}

int Object::SetFocus() {
  return Record("SetFocus");
}

bool Object::IsVisible() {
  return Read("IsVisible").visible;
}
bool Object::IsEnabled() {
  return Read("IsEnabled").enabled;
}
Size Object::GetSize() {
  return Read("GetSize").size;
}
Point Object::GetPosition() {
  return Read("GetPosition").position;
}
const char* Object::GetText() {
  // The pointer is into the stored text and holds only until the text changes.
  return Read("GetText").text.c_str();
}
const char* Object::GetFont() {
  return Read("GetFont").font.c_str();
}
float Object::GetTransparency() {
  return Read("GetTransparency").transparency;
}
Scale Object::GetScaling() {
  return Read("GetScaling").scaling;
}
Scale Object::GetScale() {
  return Read("GetScale").scale;
}

int Object::SetVisible(bool visible) {
  return Write("SetVisible", attributes_.visible, visible);
}
int Object::SetEnabled(bool enabled) {
  return Write("SetEnabled", attributes_.enabled, enabled);
}
int Object::SetSize(int width, int height) {
  return Write("SetSize", attributes_.size, width, height);
}
int Object::SetPosition(int x, int y) {
  return Write("SetPosition", attributes_.position, x, y);
}
int Object::SetFont(const char* font) {
  return Write("SetFont", attributes_.font, font);
}
int Object::SetColor(Color color) {
  return Write("SetColor", attributes_.color, color);
}
int Object::SetTransparency(float value) {
  return Write("SetTransparency", attributes_.transparency, value);
}
int Object::SetScaling(float x, float y) {
  return Write("SetScaling", attributes_.scaling, x, y);
}
int Object::SetScale(float x, float y) {
  return Write("SetScale", attributes_.scale, x, y);
}

}  // namespace vendrel::sandbox

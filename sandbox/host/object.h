#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/host/facet.h"

namespace vendrel::sandbox {

/// One object of the stand-in skin. The contract's operations are the module's side: they are counted, checked and,
/// where they change something, written to the transcript. The others are the host's or the player's side and are not.
class Object final : public IGraphObject {
 public:
  /// What every object has, whatever its kind.
  struct Attributes {
    bool visible = true;
    bool enabled = true;
    Point position;
    Size size;
    std::string text;
    std::string font;
    Color color = 0;
    float transparency = 0;
    Scale scaling;
    Scale scale;
    std::array<int, 4> auto_size{};
  };

  /// What an entry of the skin says of its object itself, read once for every skin that the entry is added to.
  struct Blueprint {
    /// Reads the entry, which must outlive the blueprint. Throws Error.
    explicit Blueprint(const Var& entry);

    const Var& entry;  // The facets are made from it.
    std::string name;
    Attributes attributes;
    Var properties;
  };

  /// Made by Skin from an entry's blueprint, without its children. Throws Error.
  Object(Host& host, const Blueprint& blueprint, Object* parent, bool foreign);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Host& host() const { return host_; }
  const std::string& name() const { return name_; }
  /// How the transcript calls the object.
  const std::string& label() const { return label_.empty() ? name_ : label_; }
  const std::vector<Object*>& children() const { return children_; }
  Attributes& attributes() { return attributes_; }
  Var& properties() { return *properties_; }
  /// The attributes and the state of every facet, under the names that a skin uses.
  Var State();

  /// The facet of that class, or null.
  template <typename Kind>
  Kind* Find() {
    for (const auto& facet : facets_) {
      if (auto* found = dynamic_cast<Kind*>(facet.get())) return found;
    }
    return nullptr;
  }
  /// The facet of that class: `host["browser"].As<Browser>().FinishLoad(...)`. Throws Error when there is none.
  template <typename Kind>
  Kind& As() {
    if (Kind* found = Find<Kind>()) return *found;
    throw Error(Quote(label()) + " is not of the kind that this needs");
  }

  /// Raises an event from this object and returns the answer. Those of another module's objects go nowhere.
  int Raise(Event event, const IQMVar& param = Var::Null());
  /// The player clicks: a check button toggles, then Event::Click is raised.
  int Click(Point where = {});
  /// The player replaces the text, which raises Event::TextChanged if it differs.
  int Type(std::string text);
  void CheckNothingHeld();

  void* GetInterface(InterfaceId id) override;
  void SendEvent(Event event, const IQMVar& param) override;
  bool IsVisible() override;
  int SetVisible(bool visible) override;
  bool IsEnabled() override;
  int SetEnabled(bool enabled) override;
  IGraphObject* GetParent() override;
  IGraphObject* GetChild(int index) override;
  int GetChildCount() override;
  const char* GetName() override;
  Size GetSize() override;
  int SetSize(int width, int height) override;
  Point GetPosition() override;
  int SetPosition(int x, int y) override;
  const char* GetText() override;
  int SetText(const char* text) override;
  const char* GetFont() override;
  int SetFont(const char* font) override;
  int SetTimer(int milliseconds) override;
  int SetColor(Color color) override;
  const IQMVar& GetProperties() override;
  int SetProperties(const IQMVar& properties) override;
  int SetFocus() override;
  float GetTransparency() override;
  int SetTransparency(float transparency) override;
  Scale GetScaling() override;
  int SetScaling(float x, float y) override;
  Scale GetScale() override;
  int SetScale(float x, float y) override;
  int SetAutoSize(int left, int width, int top, int height) override;
  int GetAutoSize(int* left, int* width, int* top, int* height) override;

 private:
  friend class Skin;

  template <typename... Arguments>
  int Record(const char* operation, const Arguments&... arguments);
  /// Enters an operation that reads an attribute.
  const Attributes& Read(const char* operation);
  /// Enters and records an operation that sets an attribute from its arguments.
  template <typename Attribute, typename... Arguments>
  int Write(const char* operation, Attribute& attribute, const Arguments&... arguments);

  Host& host_;
  const bool foreign_;  // Part of another module's skin.
  const std::string name_;
  const std::string label_;  // Empty when it is the name.
  Attributes attributes_;
  std::unique_ptr<Var> properties_;  // On the heap, so that a sanitizer sees any use of a replaced tree.
  std::vector<std::unique_ptr<Facet>> facets_;

  // Kept by Skin.
  Object* parent_;
  std::vector<Object*> children_;
  std::size_t serial_ = 0;
  std::size_t descendants_ever_ = 0;
};

}  // namespace vendrel::sandbox

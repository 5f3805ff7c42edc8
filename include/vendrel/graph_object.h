#pragma once

#include "vendrel/events.h"
#include "vendrel/geometry.h"
#include "vendrel/var.h"

namespace vendrel {

/// What IGraphObject::GetInterface can be asked for. Each interface names its own id as `kId`.
enum class InterfaceId : int {
  Object = 1,
  Animation = 2,
  Button = 3,
  Bitmap = 4,
  ComboBox = 5,
  ListBox = 6,
  Browser = 12,
  Image = 13,
  Edit = 14,
  Window = 15,
  Effect = 16,
  Flash = 18,
  ScrollBar = 22,
  Text = 23,
  SmartObject = 100,      ///< Answered only by the module's widgets.
  SmartMessageBox = 101,  ///< Answered only by the module's message box.
  Chromium = 200,
};

/// One object of the skin. The host owns it, keeps it from before Initialize until after IGame::Release, and counts no
/// references. The module's widgets implement the interface too, each in front of one host object.
///
/// Host thread only. Setters copy their arguments and return 0 on success. A returned text is never null and stays
/// valid until the same attribute is set. Any setter may deliver events to the module before it returns. Reserved
/// entries only hold their slots.
class IGraphObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Object;

  /// A pointer to exactly the interface of that id, or null. It lives as long as the object. See QueryInterface.
  virtual void* GetInterface(InterfaceId id) = 0;
  /// Delivers an event from this object to the module that owns it; for the caller's own objects, before returning.
  virtual void SendEvent(Event event, const IQMVar& param) = 0;

  /// Whether the object itself is shown, whatever its parents are.
  virtual bool IsVisible() = 0;
  virtual int SetVisible(bool visible) = 0;
  /// Whether the object takes input.
  virtual bool IsEnabled() = 0;
  virtual int SetEnabled(bool enabled) = 0;

  /// Null at the top of the tree.
  virtual IGraphObject* GetParent() = 0;
  /// Null outside the children.
  virtual IGraphObject* GetChild(int index) = 0;
  virtual int GetChildCount() = 0;
  /// The name in the skin; it may be empty and need not be unique.
  virtual const char* GetName() = 0;

  virtual Size GetSize() = 0;
  /// The host may settle on another size; read it back where that matters.
  virtual int SetSize(int width, int height) = 0;
  /// Relative to the parent.
  virtual Point GetPosition() = 0;
  virtual int SetPosition(int x, int y) = 0;

  virtual const char* GetText() = 0;
  /// A changed text raises Event::TextChanged.
  virtual int SetText(const char* text) = 0;
  virtual const char* GetFont() = 0;
  virtual int SetFont(const char* font) = 0;

  /// Asks for one Event::Timer from this object after that time, in place of any that is pending.
  virtual int SetTimer(int milliseconds) = 0;
  virtual int SetColor(Color color) = 0;
  virtual void Reserved20() {}

  /// The properties that the skin gave the object; null-valued when it has none. Valid until SetProperties.
  virtual const IQMVar& GetProperties() = 0;
  /// Replaces the whole tree by a copy and frees the old one.
  virtual int SetProperties(const IQMVar& properties) = 0;
  /// Gives the object the keyboard and brings it to the front.
  virtual int SetFocus() = 0;
  virtual Point Reserved24() { return {}; }
  virtual void Reserved25() {}
  virtual void Reserved26() {}

  /// From 0 (opaque) to 1 (invisible).
  virtual float GetTransparency() = 0;
  virtual int SetTransparency(float transparency) = 0;
  /// The factor by which the object's size is scaled.
  virtual Scale GetScaling() = 0;
  virtual int SetScaling(float x, float y) = 0;
  /// The factor by which the object is drawn.
  virtual Scale GetScale() = 0;
  virtual int SetScale(float x, float y) = 0;
  virtual Point Reserved33() { return {}; }
  virtual void Reserved34() {}
  virtual void Reserved35() {}

  /// How the object follows a change of its parent's size.
  virtual int SetAutoSize(int left, int width, int top, int height) = 0;
  /// Writes all four rules; no pointer may be null.
  virtual int GetAutoSize(int* left, int* width, int* top, int* height) = 0;

 protected:
  ~IGraphObject() = default;
};

/// The object's interface of that type; null when it has none, or for a null object.
template <typename Interface>
Interface* QueryInterface(IGraphObject* object) {
  return object ? static_cast<Interface*>(object->GetInterface(Interface::kId)) : nullptr;
}

}  // namespace vendrel

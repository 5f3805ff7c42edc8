/*
 * Forwards the operations of a graph object to another one, found anew through GetHostObject() at
 * each call. Nothing is stored here, so a derived class may change the object behind it between
 * two calls. Arguments and results pass through unchanged, and an operation that a derived class
 * overrides does not affect the others, which still go straight to the host object.
 */
#pragma once

#include "vendrel/graph_object.h"

namespace vendrel {

/// An IGraphObject that passes every operation but GetInterface on to a host object, so that a derived class overrides
/// only what it changes. The interfaces are the derived class's to answer.
class CGraphObjectProxy : public IGraphObject {
 public:
  void SendEvent(Event event, const IQMVar& param) override { GetHostObject()->SendEvent(event, param); }
  bool IsVisible() override { return GetHostObject()->IsVisible(); }
  // The host's result is handed back as it is, unlike in CGraphObject, whose setters drop it and
  // answer only whether there was an object.
  int SetVisible(bool visible) override { return GetHostObject()->SetVisible(visible); }
  bool IsEnabled() override { return GetHostObject()->IsEnabled(); }
  int SetEnabled(bool enabled) override { return GetHostObject()->SetEnabled(enabled); }
  // This is the host's own parent object, not a proxy for it, even where the parent has a proxy of
  // its own.
  IGraphObject* GetParent() override { return GetHostObject()->GetParent(); }
  IGraphObject* GetChild(int index) override { return GetHostObject()->GetChild(index); }
  int GetChildCount() override { return GetHostObject()->GetChildCount(); }
  const char* GetName() override { return GetHostObject()->GetName(); }
  Size GetSize() override { return GetHostObject()->GetSize(); }
  int SetSize(int width, int height) override { return GetHostObject()->SetSize(width, height); }
  Point GetPosition() override { return GetHostObject()->GetPosition(); }
  int SetPosition(int x, int y) override { return GetHostObject()->SetPosition(x, y); }
  const char* GetText() override { return GetHostObject()->GetText(); }
  int SetText(const char* text) override { return GetHostObject()->SetText(text); }
  const char* GetFont() override { return GetHostObject()->GetFont(); }
  int SetFont(const char* font) override { return GetHostObject()->SetFont(font); }
  int SetTimer(int milliseconds) override { return GetHostObject()->SetTimer(milliseconds); }
  int SetColor(Color color) override { return GetHostObject()->SetColor(color); }
  // CInertObject leaves out the Reserved operations and can still be created, so IGraphObject has
  // bodies for them. Without these forwards the proxy would still compile, but would run those
  // bodies instead of the host object's.
  void Reserved20() override { GetHostObject()->Reserved20(); }
  const IQMVar& GetProperties() override { return GetHostObject()->GetProperties(); }
  int SetProperties(const IQMVar& properties) override { return GetHostObject()->SetProperties(properties); }
  int SetFocus() override { return GetHostObject()->SetFocus(); }
  Point Reserved24() override { return GetHostObject()->Reserved24(); }
  void Reserved25() override { GetHostObject()->Reserved25(); }
  void Reserved26() override { GetHostObject()->Reserved26(); }
  float GetTransparency() override { return GetHostObject()->GetTransparency(); }
  int SetTransparency(float transparency) override { return GetHostObject()->SetTransparency(transparency); }
  Scale GetScaling() override { return GetHostObject()->GetScaling(); }
  int SetScaling(float x, float y) override { return GetHostObject()->SetScaling(x, y); }
  // Scale and Scaling are separate pairs of the same types, so a mix-up would compile.
  Scale GetScale() override { return GetHostObject()->GetScale(); }
  int SetScale(float x, float y) override { return GetHostObject()->SetScale(x, y); }
  Point Reserved33() override { return GetHostObject()->Reserved33(); }
  void Reserved34() override { GetHostObject()->Reserved34(); }
  void Reserved35() override { GetHostObject()->Reserved35(); }
  int SetAutoSize(int left, int width, int top, int height) override {
    return GetHostObject()->SetAutoSize(left, width, top, height);
  }
  // The host object gets the caller's pointers themselves; none is tested for null here.
  int GetAutoSize(int* left, int* width, int* top, int* height) override {
    return GetHostObject()->GetAutoSize(left, width, top, height);
  }

 protected:
  // Protected, so that outside code cannot delete an object through a CGraphObjectProxy pointer.
  ~CGraphObjectProxy() = default;

 private:
  /// The object behind the proxy; never null. Only the proxy's own operations reach it.
  virtual IGraphObject* GetHostObject() = 0;
};

}  // namespace vendrel

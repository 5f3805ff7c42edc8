#pragma once

#include <string>
#include <string_view>

#include "core/var.h"
#include "host/engine_handle.h"
#include "host/host_interface.h"
#include "vendrel/browser.h"
#include "vendrel/control_objects.h"
#include "vendrel/effect_object.h"
#include "vendrel/flash_object.h"
#include "vendrel/graph_object.h"
#include "vendrel/list_objects.h"
#include "vendrel/window_object.h"

namespace vendrel {

class ISmartMessageBox;

/// A handle on one skin object. It is empty when the object does not exist or the module has left, and it is safe to
/// use all the same: setters then do nothing and answer false, getters answer false, zero, null or the empty text. A
/// handle made before the module left becomes empty then, also within a call that was already running. Only `->`
/// needs a test first, and should the module have left since, the call does nothing. Host thread only.
///
/// This class reaches the host's object itself. Most code wants CObject, which goes through the object's widget.
class CGraphObject {
 public:
  CGraphObject() = default;
  /// The object of that name, anywhere in the skin.
  CGraphObject(IHostOwner& owner, const TextArg& name);
  /// A known object, or null. The identity becomes an object that the handle calls only while the module is with the
  /// host.
  CGraphObject(IHostOwner& owner, const IGraphObject* object);

  explicit operator bool() const { return get() != nullptr; }
  /// The object as an identity, which tells objects apart and can call nothing; null once the module has left.
  const IGraphObject* get() const { return reach(); }
  /// Test the handle first. Should the module have left since, the call does nothing: the flag is asked at each use.
  IGraphObject* operator->() const;
  const CEngine& GetEngine() const { return engine_; }

  // Setters answer whether there was an object to set, whatever the host made of the call.
  bool SetVisible(bool visible) const;
  bool SetEnabled(bool enabled) const;
  bool SetText(const TextArg& text) const;
  bool SetFont(const TextArg& font) const;
  bool SetColor(Color color) const;
  bool SetSize(int width, int height) const;
  bool SetSize(Size size) const { return SetSize(size.width, size.height); }
  bool SetPosition(int x, int y) const;
  bool SetPosition(Point position) const { return SetPosition(position.x, position.y); }
  bool SetProperties(const IQMVar& properties) const;
  bool SetTimer(int milliseconds) const;
  bool SetFocus() const;
  bool SendEvent(Event event, const IQMVar& param = EmptyVar()) const;

  bool IsVisible() const { return reach() && object_->IsVisible(); }
  bool IsEnabled() const { return reach() && object_->IsEnabled(); }
  std::string GetName() const { return reach() ? object_->GetName() : ""; }
  std::string GetText() const { return reach() ? object_->GetText() : ""; }
  std::string GetFont() const { return reach() ? object_->GetFont() : ""; }
  Size GetSize() const { return reach() ? object_->GetSize() : Size{}; }
  Point GetPosition() const { return reach() ? object_->GetPosition() : Point{}; }
  /// The parent and a child as identities; null when there is none.
  const IGraphObject* GetParent() const { return reach() ? object_->GetParent() : nullptr; }
  const IGraphObject* GetChild(int index) const { return reach() ? object_->GetChild(index) : nullptr; }
  int GetChildCount() const { return reach() ? object_->GetChildCount() : 0; }
  /// Handles on the parent and a child as the host has them, past any widget; empty when there is none.
  CGraphObject HostParent() const;
  CGraphObject HostChild(int index) const;
  /// The host's own tree, valid until the object's properties are replaced.
  const IQMVar& GetProperties() const;
  /// One child of GetProperties; null-valued when it is missing.
  const IQMVar& GetProperty(const TextArg& name) const { return GetProperties().FindChild(name.c_str()); }

  /// Sets the check state of a button. False when the object is none.
  bool SetChecked(bool checked) const;
  bool IsChecked() const;
  /// Runs a script in a browser's page. False when the object is no browser or the host refuses.
  bool ExecuteScript(const TextArg& script) const;

  // The extension interfaces; each is empty when the object lacks it.
  CHostInterface<IAnimationObject> GetAnimationObject() const { return Query<IAnimationObject>(); }
  CHostInterface<IBitmapObject> GetBitmapObject() const { return Query<IBitmapObject>(); }
  CHostInterface<IBrowserObject> GetBrowserObject() const { return Query<IBrowserObject>(); }
  CHostInterface<IButtonObject> GetButtonObject() const { return Query<IButtonObject>(); }
  CHostInterface<IChromiumObject> GetChromiumObject() const { return Query<IChromiumObject>(); }
  CHostInterface<IComboBoxObject> GetComboBoxObject() const { return Query<IComboBoxObject>(); }
  CHostInterface<IEditObject> GetEditObject() const { return Query<IEditObject>(); }
  CHostInterface<IEffectObject> GetEffectObject() const { return Query<IEffectObject>(); }
  CHostInterface<IFlashObject> GetFlashObject() const { return Query<IFlashObject>(); }
  CHostInterface<IImageObject> GetImageObject() const { return Query<IImageObject>(); }
  CHostInterface<IListBoxObject> GetListBoxObject() const { return Query<IListBoxObject>(); }
  CHostInterface<IScrollBarObject> GetScrollBarObject() const { return Query<IScrollBarObject>(); }
  CHostInterface<ITextObject> GetTextObject() const { return Query<ITextObject>(); }
  CHostInterface<IWindowObject> GetWindowObject() const { return Query<IWindowObject>(); }
  /// The message box widget that the object is; null for any other. The widget itself goes through the handles.
  ISmartMessageBox* GetMessageBoxObject() const;

  // The host's further interfaces, of which the contract knows only the ids: the module only tests or passes on what
  // the host answers, held as the others are, so that it too leads nowhere once the module has left. Never call
  // through `->`.
  CHostInterface<void> GetInterface7() const { return QueryId(InterfaceId{7}); }
  CHostInterface<void> GetInterface8() const { return QueryId(InterfaceId{8}); }
  CHostInterface<void> GetInterface9() const { return QueryId(InterfaceId{9}); }
  CHostInterface<void> GetInterface10() const { return QueryId(InterfaceId{10}); }
  CHostInterface<void> GetInterface11() const { return QueryId(InterfaceId{11}); }
  CHostInterface<void> GetInterface13() const { return QueryId(InterfaceId{13}); }
  CHostInterface<void> GetInterface19() const { return QueryId(InterfaceId{19}); }
  CHostInterface<void> GetInterface20() const { return QueryId(InterfaceId{20}); }
  CHostInterface<void> GetInterface21() const { return QueryId(InterfaceId{21}); }
  CHostInterface<void> GetInterface24() const { return QueryId(InterfaceId{24}); }

 protected:
  void Reset(const IGraphObject* object) { object_ = const_cast<IGraphObject*>(object); }

 private:
  template <typename Interface>
  CHostInterface<Interface> Query() const {
    return engine_ ? HostInterface<CHostInterface<Interface>>(*engine_.owner(), get()) : CHostInterface<Interface>();
  }
  CHostInterface<void> QueryId(InterfaceId id) const {
    IGraphObject* object = reach();
    return object ? CHostInterface<void>(*engine_.owner(), object->GetInterface(id)) : CHostInterface<void>();
  }
  /// The object to call, after asking the flag; null once the module has left.
  IGraphObject* reach() const { return engine_ ? object_ : nullptr; }

  CEngine engine_;
  IGraphObject* object_ = nullptr;
};

}  // namespace vendrel

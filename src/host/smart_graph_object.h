#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/var.h"
#include "host/graph_object_proxy.h"
#include "host/host_interface.h"
#include "host/host_owner.h"

namespace vendrel {

class ISmartGraphObject;

/// The skin property that asks for a widget and names its type.
inline constexpr char kComponentTypeKey[] = "component-type";
/// The component type of CSmartObject.
inline constexpr char kPlainComponentType[] = "smart";

/// Keeps the lists that a widget joins through its property "register".
class IObjectRegister {
 public:
  virtual void Register(ISmartGraphObject& widget, std::string_view list) = 0;

 protected:
  ~IObjectRegister() = default;
};

/// How a widget is set up from properties. Only widgets answer this interface.
class ISmartGraphObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::SmartObject;

  /// Applies the keys of `properties`, and puts back what earlier calls set and this one leaves out. With `reconfigure`
  /// the entries of "children" go to the children that they name, and the widgets of all other children are reset.
  /// Without a registry "register" is ignored.
  virtual void InitFromConfig(const IQMVar& properties, bool reconfigure, IObjectRegister* registry) = 0;
  /// Gives the host object the rules {"left", "width", "top", "height"}.
  virtual void ApplyAutoSize(const IQMVar& settings) = 0;
  /// Whether the property "default_visible" is the integer 1 or the text "yes".
  virtual bool IsDefaultVisible() = 0;
  /// Whether the widget lies within a rectangle given in the coordinates of "ROOT"; a list, when it has `count` rows.
  virtual bool FitsInRect(const Rect& rect, int count) = 0;

 protected:
  ~ISmartGraphObject() = default;
};

/// The base of every widget: a module-side object that stands in front of one host object and adds behaviour to it.
/// Lookups hand out the widget in place of that object, so a widget overrides the IGraphObject operations that it
/// changes and reaches the plain ones through host(), which is the only way to the host object. The registry makes,
/// owns and deletes widgets; a widget holds no reference on the engine. Host thread only.
class CSmartGraphObject : public CGraphObjectProxy, public ISmartGraphObject {
 public:
  /// The host object is an identity, which only the widget's own handles reach.
  CSmartGraphObject(const IGraphObject& host, IHostOwner& owner);
  CSmartGraphObject(const CSmartGraphObject&) = delete;
  CSmartGraphObject& operator=(const CSmartGraphObject&) = delete;
  virtual ~CSmartGraphObject() = default;

  /// The widget that this pointer is; null for a host object, even one that has a widget, and for null.
  static CSmartGraphObject* FromProxy(const IGraphObject* object);

  /// An event of the widget's own object. Any answer but kNotHandled ends the event.
  virtual int OnEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// An event of any object, the widget's own included, with a code that the widget's type listens to.
  virtual int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param);

  /// Answers Object and SmartObject itself. A widget with further interfaces answers those and leaves the rest to this.
  void* GetInterface(InterfaceId id) override;
  /// These two report success whatever the host answers.
  int SetSize(int width, int height) override;
  int SetPosition(int x, int y) override;

  void InitFromConfig(const IQMVar& properties, bool reconfigure, IObjectRegister* registry) override;
  void ApplyAutoSize(const IQMVar& settings) override;
  bool IsDefaultVisible() override;
  bool FitsInRect(const Rect& rect, int count) override;

  /// A handle on the host object, which asks the flag at each `->`: once the module has left, it leads to an object
  /// that does nothing, so that a widget never reaches the host then, also when it leaves inside an earlier call.
  CHostObject host() const { return CHostObject(owner_, &host_); }
  /// One of the host object's own interfaces, under the rule of CHostInterface; empty when the object lacks it.
  template <typename Handle>
  Handle GetHostInterface() const {
    return HostInterface<Handle>(owner_, &host_);
  }
  /// The same for the widget's interfaces: its own where it has one, else the host object's (see GetInterface).
  template <typename Handle>
  Handle GetWidgetInterface() {
    return HostInterface<Handle>(owner_, this);
  }
  IHostOwner& owner() const { return owner_; }
  /// The component type that the widget was made for; still empty in its constructor.
  const std::string& type() const { return type_; }
  /// Where the host object was when the widget was made.
  Point saved_position() const { return saved_position_; }
  Size saved_size() const { return saved_size_; }

 private:
  friend class CSmartObjectRegistry;

  IGraphObject* GetHostObject() final { return host().operator->(); }

  void ConfigureKey(const char* key, const IQMVar& value, IObjectRegister* registry);
  void ConfigureChildren(const IQMVar& entries, IObjectRegister* registry);

  /// Reached only through host(), but for the registry's index of widgets by host object.
  IGraphObject& host_;
  IHostOwner& owner_;
  std::string type_;
  Point saved_position_;
  Size saved_size_;
  /// For every key that was ever configured, the value from before the first time.
  std::map<std::string, CQMVar, std::less<>> saved_properties_;
};

/// What a widget's GetInterface answers for a contract interface that it implements itself, named by its handle's type:
/// the widget, or its part, as that interface, for the host to call. Such a widget is a door.
template <typename Handle, typename Widget>
void* AsOwnInterface(Widget* widget) {
  return static_cast<typename Handle::Reached*>(widget);
}

/// The widget without behaviour of its own, which makes an object configurable.
class CSmartObject : public CSmartGraphObject {
 public:
  using CSmartGraphObject::CSmartGraphObject;
};

}  // namespace vendrel

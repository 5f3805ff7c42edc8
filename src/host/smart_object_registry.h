#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/smart_graph_object.h"

namespace vendrel {

class CAnimButton;
class CGraphObject;
class CMultiCheck;

/// Makes a widget of one class for a host object.
using CreateWidgetFunction = std::unique_ptr<CSmartGraphObject> (*)(const IGraphObject& host, IHostOwner& owner);

/// The CreateWidgetFunction of a widget class.
template <typename Widget>
struct CSmartObjectMaker {
  static std::unique_ptr<CSmartGraphObject> Create(const IGraphObject& host, IHostOwner& owner) {
    return std::make_unique<Widget>(host, owner);
  }
};

/// Makes and owns the module's widgets, and routes events to them. Handlers and constructors of widgets may call back
/// into it. Host thread only.
class CSmartObjectRegistry final : public IObjectRegister {
 public:
  /// Only keeps the owner, which may still be under construction.
  explicit CSmartObjectRegistry(IHostOwner& owner) : owner_(owner) {}
  CSmartObjectRegistry(const CSmartObjectRegistry&) = delete;
  CSmartObjectRegistry& operator=(const CSmartObjectRegistry&) = delete;
  ~CSmartObjectRegistry();

  /// Adds a component type, whose widgets get the events of `listen` from every object. A type that is known already
  /// keeps its maker and takes the new codes.
  void RegisterMaker(const std::string& group, const std::string& type, CreateWidgetFunction create,
                     std::vector<Event> listen = {});
  /// Deletes the widgets of the group's types and forgets their listen codes; the makers stay. Not for use in a handler
  /// of such a widget.
  void RemoveGroup(const std::string& group);

  /// Makes a widget for `root` and for every object under it that names a known type, parents first.
  void CreateObjects(const IGraphObject* root);
  /// The object's widget. When it has none, `type` is known and the object lies under "ROOT", one is made. Otherwise
  /// null, as also while the widget's constructor runs and once the module has left.
  CSmartGraphObject* GetSmartObject(const IGraphObject* object, std::string_view type = {});

  /// Offers an event to the source's widget, then to the listeners of its code in the order of their creation; those
  /// made on the way miss it. kHandled as soon as one takes it or closes the module, and at once when it is closed
  /// already; else kNotHandled.
  int DispatchEvent(const IGraphObject* source, Event event, const IQMVar& param);

  /// Knows the list "autosize" and ignores any other.
  void Register(ISmartGraphObject& widget, std::string_view list) override;
  const std::set<ISmartGraphObject*>& autosize_list() const { return autosize_list_; }

  /// Set while a list scrolls under a resting pointer, which the game must then treat as moving.
  bool PointerMovedHint() const { return pointer_moved_hint_; }
  void SetPointerMovedHint(bool moved) { pointer_moved_hint_ = moved; }

  // What the widgets of one group share. A widget enters itself, and its destructor removes all its entries.
  /// The animated buttons of each group.
  std::map<int, std::vector<CAnimButton*>>& AnimButtonGroups() { return anim_button_groups_; }
  /// The buttons of each group whose state animation was started last, oldest first.
  std::map<int, std::deque<CAnimButton*>>& AnimButtonQueues() { return anim_button_queues_; }
  /// The multi-checks of each group.
  std::map<std::string, std::vector<CMultiCheck*>>& MultiCheckGroups() { return multi_check_groups_; }

 private:
  struct Maker {
    CreateWidgetFunction create = nullptr;
    std::vector<Event> listen;
  };

  void CreateObjectTree(const CGraphObject& object);
  CSmartGraphObject* CreateSmartObject(const IGraphObject& object, std::string_view type);
  bool LiesUnderRoot(const IGraphObject& object);
  void DeleteWidgetsIf(const std::function<bool(const CSmartGraphObject&)>& condition);

  IHostOwner& owner_;
  std::map<std::string, Maker, std::less<>> makers_;
  std::map<std::string, std::vector<std::string>> groups_;
  /// In the order of creation.
  std::vector<std::unique_ptr<CSmartGraphObject>> widgets_;
  /// Null while the widget's constructor runs.
  std::map<const IGraphObject*, CSmartGraphObject*> widget_of_;
  std::map<Event, std::vector<CSmartGraphObject*>> listeners_;
  std::set<ISmartGraphObject*> autosize_list_;

  bool pointer_moved_hint_ = false;
  std::map<int, std::vector<CAnimButton*>> anim_button_groups_;
  std::map<int, std::deque<CAnimButton*>> anim_button_queues_;
  std::map<std::string, std::vector<CMultiCheck*>> multi_check_groups_;
};

}  // namespace vendrel

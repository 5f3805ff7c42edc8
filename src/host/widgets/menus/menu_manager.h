#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine_time.h"
#include "host/widgets/menus/menu.h"

namespace vendrel {

/// Builds the menus that the skin declares, owns them and their entries, and routes events to them. Host thread only.
///
///     menus.Init(CObject(owner, kRootName).host());
///     if (CMenu* menu = menus.FindMenu("game_menu")) menu->Toggle();
class CMenuManager {
 public:
  explicit CMenuManager(IHostOwner& owner) : owner_(owner) {}
  CMenuManager(const CMenuManager&) = delete;
  CMenuManager& operator=(const CMenuManager&) = delete;
  virtual ~CMenuManager() = default;

  /// Builds and lays out the menus at and under `root`, which may be null. Objects made later belong to no menu.
  void Init(const IGraphObject* root);
  /// Deletes every menu and entry and leaves their objects as they are. Not for use while an event is being routed.
  void DeleteAll();

  /// Offers an event to the entry that its source belongs to; true when that took it. A click outside the entries
  /// closes the menus, and so does the pointer on a button with "menu_autohide".
  bool OnEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// Deselects every entry, and closes the menus that do not keep visible.
  void CloseAll();
  /// CloseAll, unless the host's settings want the menus to outlast clicks.
  void CloseAllAfterClick();

  int GetMenuCount() const { return static_cast<int>(menus_.size()); }
  /// Null outside the menus.
  CMenu* GetMenuAt(int index) const;
  /// The first menu of exactly that name, or null.
  CMenu* FindMenu(std::string_view name) const;

  /// {menu name: its state}
  CQMVar GetState() const;
  /// Names that are no menu's are ignored.
  void SetState(const IQMVar& state);

  /// A hook for showing previews: an element asks for the target of that index, or for none with MenuPreview::kNone.
  /// This class shows none.
  virtual void OnPreview(const std::string& /*name*/, int /*index*/, CMenu& /*menu*/) {}
  int GetPreviewTargetCount() const { return static_cast<int>(preview_targets_.size()); }
  /// Empty outside the targets.
  std::string GetPreviewTarget(int index) const;

  IHostOwner& owner() const { return owner_; }

 private:
  // Each goes by the object's "type", and answers null when that is none of its own.
  std::unique_ptr<CMenu> CreateMenu(const CGraphObject& object);
  static std::unique_ptr<CMenuItem> CreateElement(CMenu& menu, const CGraphObject& host);

  void ParseMenus(const CGraphObject& object);
  void BuildElements(CMenu& menu, const CGraphObject& object);
  MenuPreview ReadPreview(const IQMVar& properties);
  void MapObject(const CGraphObject& object, CMenuItem& item);
  void OnOutsideEvent(const IGraphObject* source, Event event);

  IHostOwner& owner_;
  std::vector<std::string> preview_targets_;
  std::vector<std::unique_ptr<CMenu>> menus_;
  std::vector<std::unique_ptr<CMenuItem>> items_;
  /// The innermost entry around each object.
  std::map<const IGraphObject*, CMenuItem*> item_of_;
  /// The object that the pointer rests on, whose entry learns of that at the deadline.
  const IGraphObject* pending_hover_ = nullptr;
  EngineTime hover_deadline_ = 0;
};

}  // namespace vendrel

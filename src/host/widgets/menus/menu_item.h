#pragma once

#include <string>

#include "host/graph_handle.h"
#include "host/host_interface.h"
#include "vendrel/effect_object.h"
#include "vendrel/graph_object.h"

namespace vendrel {

class CMenu;

/// An entry of a menu, standing for one host object and all that lies inside it. The manager makes and owns entries.
/// Host thread only.
class CMenuItem {
 public:
  CMenuItem(CMenu& menu, const IGraphObject& object);
  CMenuItem(const CMenuItem&) = delete;
  CMenuItem& operator=(const CMenuItem&) = delete;
  virtual ~CMenuItem() = default;

  /// An event of one of the entry's objects. True keeps it from the game.
  virtual bool OnEvent(Event event) = 0;

  const std::string& GetName() const { return name_; }
  CMenu& menu() const { return menu_; }

 protected:
  /// The entry's host object.
  const CGraphObject& object() const { return object_; }

 private:
  CMenu& menu_;
  const CGraphObject object_;
  std::string name_;
};

/// An entry that is not laid out with the others.
class CMenuControl : public CMenuItem {
 public:
  using CMenuItem::CMenuItem;

  /// Shows the control when it is of use, and hides it otherwise.
  virtual void UpdateVisibility() = 0;
};

/// What an element asks to have previewed while the pointer is over it.
struct MenuPreview {
  static constexpr int kNone = -1;

  std::string name;
  /// Among the manager's preview targets.
  int index = kNone;
  /// Whether the preview ends when the pointer leaves.
  bool autohide = false;
};

/// An entry that takes part in the menu's layout. By itself it is the passive entry of the type "null".
class CMenuElement : public CMenuItem {
 public:
  using CMenuItem::CMenuItem;

  /// Sees to the preview, and leaves every event to the game.
  bool OnEvent(Event event) override;

  /// A disabled element is hidden and left out of the layout, which a change redoes at once.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  /// Checks or unchecks every button of the element.
  virtual void SetSelected(bool selected);
  bool IsSelected() const { return selected_; }

  /// Takes the position of a place, which has the same parent. False for null.
  bool MoveTo(const IGraphObject* place);
  /// Takes over a timeline with its keys; null removes the element's keys. Answers whether anything was copied.
  bool CopyAnimation(const CEffectHandle& source);
  void SetVisible(bool visible);
  void PlayAnimation(bool run);
  bool IsAnimationPlaying() const;

  void SetPreview(MenuPreview preview);
  void ShowPreview(bool on);

 private:
  MenuPreview preview_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace vendrel

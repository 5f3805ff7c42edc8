#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "host/object.h"

namespace vendrel {

/// Every skin object that matches a name or a pattern ending in "*", as found when the group was made. The members are
/// the host's own objects; the setters and SendEvent go through their widgets. Host thread only.
class CObjects {
 public:
  /// Bits of `flags`.
  enum Flag : int {
    kFirstOption = 1,     ///< Sets the first of the host's own search options.
    kNoSecondOption = 2,  ///< Clears the second.
    kAllModules = 4,      ///< Also searches the skins of the other running modules.
    kKeepNoEngine = 8,    ///< The group holds no reference on the engine.
  };

  /// Searches under `parent`, a host object or a widget; a null parent stands for the whole skin.
  CObjects(IHostOwner& owner, const TextArg& pattern, int flags = 0, const IGraphObject* parent = nullptr);

  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }
  std::size_t size() const { return objects_.size(); }
  bool empty() const { return objects_.empty(); }
  /// A member as an identity; CObject or CGraphObject reaches it.
  const IGraphObject* operator[](std::size_t index) const { return objects_[index]; }

  void SetVisible(bool visible) const;
  void SetEnabled(bool enabled) const;
  void SetText(const TextArg& text) const;
  void SendEvent(Event event, const IQMVar& param = EmptyVar()) const;
  /// Rewinds the members that have an animation.
  void ResetAnimations() const;
  /// Runs or stops the members that have an animation.
  void StartAnimations(bool run) const;

 private:
  IHostOwner* owner_;
  CEngine held_engine_;
  std::vector<const IGraphObject*> objects_;
};

/// Replaces `objects` by the matches (see CObjects) and returns their number; none for an empty engine handle.
int FillObjectGroup(std::vector<const IGraphObject*>& objects, const CEngine& engine, const TextArg& pattern, int flags,
                    const IGraphObject* parent);

/// The name of the object that holds a layout: "normal_mode" or "fullscreen_mode"; empty for an unknown mode.
/// ScreenMode::Current stands for the owner's.
const char* GetScreenModeName(IHostOwner& owner, ScreenMode mode = ScreenMode::Current);

/// An object that the skin has once in each layout. The twins are the host's own objects, so calls bypass their
/// widgets. In a skin without a normal layout, the normal twin may lie anywhere. Host thread only.
class CObjectLN {
 public:
  CObjectLN(IHostOwner& owner, const TextArg& name);

  /// The twin in a layout as an identity, by default in the one that the owner shows; null when it is missing.
  const IGraphObject* Get(ScreenMode mode = ScreenMode::Current) const;

  /// Shows or hides both twins. Answers whether the layout that the owner shows has one.
  bool SetVisible(bool visible) const;
  /// Shows or hides, under each twin, the object that a path of child indexes leads to.
  void SetVisible(bool visible, std::initializer_list<int> child_path) const;
  void SetText(const TextArg& text) const;

 private:
  IHostOwner* owner_;
  CEngine engine_;
  std::array<const IGraphObject*, 2> twins_ = {};  ///< By ScreenMode.
};

}  // namespace vendrel

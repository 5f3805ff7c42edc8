#pragma once

#include "host/graph_handle.h"

namespace vendrel {

/// The name of the object at the top of the module's skin.
inline constexpr char kRootName[] = "ROOT";

/// The usual way to a skin object. When the object has a "component-type", the handle stands for its widget (made on
/// first sight), so that plain calls get the widget's behaviour. Cheap: make one where it is needed.
///
///     CObject(owner, "window_help").SetVisible(true);
///     if (CObject window{owner, "window_help"}) window.Find("text_title").SetText(title);
class CObject : public CGraphObject {
 public:
  CObject() = default;
  /// The object of that name, anywhere in the skin.
  CObject(IHostOwner& owner, const TextArg& name);
  /// The first object of that name under `parent`, a host object or a widget. A null parent stands for the whole skin,
  /// and with `all_modules` for the skins of the other running modules too.
  CObject(IHostOwner& owner, const TextArg& name, const IGraphObject* parent, bool all_modules = false);
  /// A known object, or null.
  CObject(IHostOwner& owner, const IGraphObject* object);

  /// The host's own object as an identity, also when get() is a widget. This is the one that events name as their
  /// source. Null, like get(), once the module has left.
  const IGraphObject* host() const { return get() ? host_ : nullptr; }
  /// The game that made the handle; null only for an empty handle made without one.
  IHostOwner* owner() const { return owner_; }

  // The neighbours in the tree, each through its widget; empty when this handle is.
  /// The first object of that name under this one.
  CObject Find(const TextArg& name) const;
  CObject Parent() const;
  CObject Child(int index) const;

 private:
  void RedirectToWidget();

  IHostOwner* owner_ = nullptr;
  const IGraphObject* host_ = nullptr;
};

/// An object that fades in and out.
class CFadeObject : public CObject {
 public:
  using CObject::CObject;

  /// Fades over `duration_ms` (at once for 0 or less) on the object's timeline, or else on its parent's, by its
  /// transparency or else by its opacity. False, with nothing changed, when there is no timeline.
  bool Fade(int duration_ms, bool show, bool use_transparency) const;
};

}  // namespace vendrel

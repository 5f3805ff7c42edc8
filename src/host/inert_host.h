#pragma once

#include "host/host_owner.h"
#include "vendrel/browser.h"
#include "vendrel/control_objects.h"
#include "vendrel/effect_object.h"
#include "vendrel/engine.h"
#include "vendrel/flash_object.h"
#include "vendrel/graph_object.h"
#include "vendrel/list_objects.h"
#include "vendrel/window_object.h"

// What the handles reach in place of the host once the module has left it. A module that has handed over to another
// one makes no further host call, also from code that was already running when it left: a handle that was made before
// checks again at each use, and then goes here. Every operation of these does nothing and answers zero, null, false or
// the empty text; a tree that they hand out ignores what is written to it.

namespace vendrel {

/// An engine that does nothing. It counts no references.
IEngine& InertEngine();
/// A skin object that does nothing. It has no interfaces, children or parent.
IGraphObject& InertObject();

/// An extension interface that does nothing, for the interfaces that the handles hand out (see CHostInterface).
template <typename Interface>
Interface& InertInterface();
template <>
inline IGraphObject& InertInterface<IGraphObject>() {
  return InertObject();
}
template <>
inline IEngine& InertInterface<IEngine>() {
  return InertEngine();
}
template <>
IEffectObject& InertInterface<IEffectObject>();
template <>
IEffectChannel& InertInterface<IEffectChannel>();
template <>
IAnimationObject& InertInterface<IAnimationObject>();
template <>
IBrowserObject& InertInterface<IBrowserObject>();
template <>
IChromiumObject& InertInterface<IChromiumObject>();
template <>
IButtonObject& InertInterface<IButtonObject>();
template <>
IBitmapObject& InertInterface<IBitmapObject>();
template <>
IImageObject& InertInterface<IImageObject>();
template <>
IEditObject& InertInterface<IEditObject>();
template <>
ITextObject& InertInterface<ITextObject>();
template <>
IFlashObject& InertInterface<IFlashObject>();
template <>
IListBoxObject& InertInterface<IListBoxObject>();
template <>
IComboBoxObject& InertInterface<IComboBoxObject>();
template <>
IScrollBarObject& InertInterface<IScrollBarObject>();
template <>
IWindowObject& InertInterface<IWindowObject>();

}  // namespace vendrel

#pragma once

#include <cstdint>

#include "host/host_owner.h"
#include "host/inert_host.h"

namespace vendrel {

class CChromiumBrowserHandler;
class CPixelLock;

/// A host object, the engine or one of an object's extension interfaces, as the handles hand it out. It holds no
/// reference of its own, and it reaches the host only while the module is with the host: once the module has left, it
/// tests false, get() is null and `->` leads to an interface that does nothing, also when it was taken before and is
/// held across several host calls during one of which the module left. Host thread only.
///
///     if (auto effect = object.GetEffectObject()) { effect->OpenChannel(id); effect->SetTime(0); }
template <typename Interface>
class CHostInterface {
 public:
  /// The interface that the handle reaches.
  using Reached = Interface;

  CHostInterface() = default;
  /// Takes an identity, which only this handle turns back into an interface that it calls, and only while the module is
  /// with the host.
  CHostInterface(IEngineSource& owner, const Interface* host) : owner_(&owner), host_(const_cast<Interface*>(host)) {}

  explicit operator bool() const { return get() != nullptr; }
  /// The host's interface as an identity; null when there is none or the module has left.
  const Interface* get() const { return host_ && !owner_->HasLeft() ? host_ : nullptr; }
  /// Test the handle first. Should the module have left since, the call does nothing: the flag is asked at each use.
  Interface* operator->() const { return get() ? host_ : &InertInterface<Interface>(); }
  IEngineSource* owner() const { return owner_; }

 private:
  // What only undoes a call made before the module left reaches the host also afterwards, so that the host keeps
  // nothing of the module's: a pixel lock ends, a browser handler is taken back. docs/hosting.md lists these balancing
  // calls; the handles let nothing else through.
  friend CPixelLock;
  friend CChromiumBrowserHandler;
  Interface* balancing() const { return host_; }

  IEngineSource* owner_ = nullptr;
  Interface* host_ = nullptr;
};

/// A light handle on one host object, as an event names it: no reference on the engine, so that making one per event
/// makes no host call; the flag is asked at each use, as for every CHostInterface. CGraphObject is the full handle.
using CHostObject = CHostInterface<IGraphObject>;

/// A light handle on the engine: no reference of its own, so that it makes no host call of its own; the flag is asked
/// at each use. CEngine is the full handle, with a counted reference.
using CLightEngine = CHostInterface<IEngine>;
inline CLightEngine LightEngine(IEngineSource& owner) {
  return CLightEngine(owner, owner.GetEngine());
}

// The handles on each extension interface, by the names that code beyond the handle layer uses for them.
using CAnimationHandle = CHostInterface<IAnimationObject>;
using CBitmapHandle = CHostInterface<IBitmapObject>;
using CBrowserHandle = CHostInterface<IBrowserObject>;
using CButtonHandle = CHostInterface<IButtonObject>;
using CChromiumHandle = CHostInterface<IChromiumObject>;
using CComboBoxHandle = CHostInterface<IComboBoxObject>;
using CEditHandle = CHostInterface<IEditObject>;
using CEffectChannelHandle = CHostInterface<IEffectChannel>;
using CEffectHandle = CHostInterface<IEffectObject>;
using CFlashHandle = CHostInterface<IFlashObject>;
using CImageHandle = CHostInterface<IImageObject>;
using CListBoxHandle = CHostInterface<IListBoxObject>;
using CScrollBarHandle = CHostInterface<IScrollBarObject>;
using CTextHandle = CHostInterface<ITextObject>;
using CWindowHandle = CHostInterface<IWindowObject>;

/// The parent and a child of an object as light handles; empty when there is none, and once the module has left.
inline CHostObject HostParentOf(const CHostObject& object) {
  return object ? CHostObject(*object.owner(), object->GetParent()) : CHostObject();
}
inline CHostObject HostChildOf(const CHostObject& object, int index) {
  return object ? CHostObject(*object.owner(), object->GetChild(index)) : CHostObject();
}

/// The object's interface that a handle of that type reaches, under the rule above; empty for a null object or one
/// without it.
///
///     const CEffectHandle effect = HostInterface<CEffectHandle>(owner, object);
template <typename Handle>
Handle HostInterface(IEngineSource& owner, const IGraphObject* object) {
  using Interface = typename Handle::Reached;
  return object && !owner.HasLeft() ? Handle(owner, QueryInterface<Interface>(const_cast<IGraphObject*>(object)))
                                    : Handle();
}

/// A channel of an effect object, under the same rule as the object; empty when the channel is not open.
inline CHostInterface<IEffectChannel> GetChannel(const CHostInterface<IEffectObject>& effect, EffectChannel channel) {
  return effect ? CHostInterface<IEffectChannel>(*effect.owner(), effect->GetChannel(channel))
                : CHostInterface<IEffectChannel>();
}

/// Copies one channel of an effect into another, which the host does: the source goes to it as the interface itself.
/// Nothing once the module has left.
inline void CopyChannel(const CHostInterface<IEffectChannel>& target, const CHostInterface<IEffectChannel>& source,
                        float offset) {
  if (target) target->CopyFrom(const_cast<IEffectChannel*>(source.get()), offset);
}

/// The pixels of an image object from its top left corner on, locked for as long as this lives. The unlock balances the
/// lock, so it reaches the host also when the module has left meanwhile. Host thread only.
class CPixelLock {
 public:
  explicit CPixelLock(const CHostInterface<IImageObject>& image) : image_(image), pixels_(image->LockPixels(0, 0)) {}
  CPixelLock(const CPixelLock&) = delete;
  CPixelLock& operator=(const CPixelLock&) = delete;
  ~CPixelLock() {
    if (pixels_) image_.balancing()->UnlockPixels();
  }

  /// Null when the host refused the lock, or the module had left. Rows without padding, as IImageObject says.
  std::uint32_t* pixels() const { return pixels_; }

 private:
  const CHostInterface<IImageObject> image_;
  std::uint32_t* const pixels_;
};

}  // namespace vendrel

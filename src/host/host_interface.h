#pragma once

#include <cstdint>

#include "host/host_owner.h"
#include "host/inert_host.h"

namespace vendrel {

class CChromiumBrowserHandler;
class CPixelLock;

/// One of a host object's extension interfaces, as the handles hand it out. It reaches the host only while the module
/// is with the host: once the module has left, it tests false, get() is null and `->` leads to an interface that does
/// nothing, also when it was taken before and is held across several host calls during one of which the module left.
/// Host thread only.
///
///     if (auto effect = object.GetEffectObject()) { effect->OpenChannel(id); effect->SetTime(0); }
template <typename Interface>
class CHostInterface {
 public:
  CHostInterface() = default;
  CHostInterface(IHostOwner& owner, Interface* host) : owner_(&owner), host_(host) {}

  explicit operator bool() const { return get() != nullptr; }
  /// The host's interface; null when there is none or the module has left.
  Interface* get() const { return host_ && !HasLeftHost(*owner_) ? host_ : nullptr; }
  /// Test the handle first. Should the module have left since, the call does nothing.
  Interface* operator->() const {
    Interface* host = get();
    return host ? host : &InertInterface<Interface>();
  }
  IHostOwner* owner() const { return owner_; }

 private:
  // What only undoes a call made before the module left reaches the host also afterwards, so that the host keeps
  // nothing of the module's: a pixel lock ends, a browser handler is taken back. docs/hosting.md lists these balancing
  // calls; the handles let nothing else through.
  friend CPixelLock;
  friend CChromiumBrowserHandler;
  Interface* balancing() const { return host_; }

  IHostOwner* owner_ = nullptr;
  Interface* host_ = nullptr;
};

/// The object's interface of that type, under the rule above; empty for a null object or one without it.
template <typename Interface>
CHostInterface<Interface> HostInterface(IHostOwner& owner, IGraphObject* object) {
  return object && !HasLeftHost(owner) ? CHostInterface<Interface>(owner, QueryInterface<Interface>(object))
                                       : CHostInterface<Interface>();
}

/// A channel of an effect object, under the same rule as the object; empty when the channel is not open.
inline CHostInterface<IEffectChannel> GetChannel(const CHostInterface<IEffectObject>& effect, EffectChannel channel) {
  IEffectObject* host = effect.get();
  return host ? CHostInterface<IEffectChannel>(*effect.owner(), host->GetChannel(channel))
              : CHostInterface<IEffectChannel>();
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

#pragma once

#include <cstdint>

#include "vendrel/graph_object.h"

namespace vendrel {

// Extension interfaces of the simple controls. The rules of IGraphObject hold for all: host thread only, owned by the
// object, texts never null, setters return 0 on success.

/// A push or check button.
class IButtonObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Button;

  /// Sets the check state without an event.
  virtual int SetChecked(bool checked) = 0;
  /// A check button has already toggled when its Event::Click arrives.
  virtual bool IsChecked() = 0;
  /// Sets the button's bitmaps by their base name.
  virtual int SetBitmap(const char* name) = 0;
  /// The base name last set.
  virtual const char* GetBitmap() = 0;
  virtual void Reserved4() {}
  virtual void Reserved5() {}

 protected:
  ~IButtonObject() = default;
};

/// An object that shows one of the skin's bitmaps.
class IBitmapObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Bitmap;

  /// With `resize` the object takes the bitmap's size, which is zero when the skin lacks the bitmap.
  virtual int SetBitmap(const char* name, bool resize) = 0;
  /// The name last set.
  virtual const char* GetBitmap() = 0;
  /// Sets the host's drawing factor; 1 is neutral.
  virtual int SetFactor(float factor) = 0;

 protected:
  ~IBitmapObject() = default;
};

/// An object whose pixels the module paints.
class IImageObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Image;

  /// The pixels from (x, y) on: rows top down without padding, as many as the object's size says, each pixel the bytes
  /// blue, green, red and alpha. Null on failure. Valid until UnlockPixels.
  virtual std::uint32_t* LockPixels(int x, int y) = 0;
  /// Shows what was painted. Once for each successful LockPixels.
  virtual void UnlockPixels() = 0;

 protected:
  ~IImageObject() = default;
};

/// An edit field.
class IEditObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Edit;

  /// Enters one UTF-16 unit as if it were typed, raising Event::TextChanged.
  virtual void TypeChar(char16_t unit) = 0;

 protected:
  ~IEditObject() = default;
};

/// An object that lays out text.
class ITextObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Text;

  virtual void Reserved0() {}
  virtual void Reserved1() {}
  virtual void Reserved2() {}
  /// Sets the alignment and style bits.
  virtual int SetAlign(int flags) = 0;
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  /// The bits last set.
  virtual int GetAlign() = 0;

 protected:
  ~ITextObject() = default;
};

}  // namespace vendrel

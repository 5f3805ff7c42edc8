#pragma once

#include <string>
#include <vector>

#include "sandbox/host/facet.h"
#include "vendrel/control_objects.h"

namespace vendrel::sandbox {

/// State: "checked", "bitmap".
class Button : public FacetOf<IButtonObject> {
 public:
  Button(Object& object, const Var& entry);
  void Describe(Var& state) override;

  int SetChecked(bool checked) override;
  bool IsChecked() override;
  int SetBitmap(const char* name) override;
  const char* GetBitmap() override;

 protected:
  bool checked_;

 private:
  std::string bitmap_;
};

/// A button that a click toggles.
class CheckButton final : public Button {
 public:
  using Button::Button;
  void Toggle() { checked_ = !checked_; }
};

/// State: "bitmap".
class Bitmap final : public FacetOf<IBitmapObject> {
 public:
  Bitmap(Object& object, const Var& entry) : FacetOf(object), name_(entry.FindChild("bitmap").GetString()) {}
  void Describe(Var& state) override { state.Set("bitmap", name_); }

  int SetBitmap(const char* name, bool resize) override;
  const char* GetBitmap() override;
  int SetFactor(float factor) override { return Record("SetFactor", factor); }

 private:
  std::string name_;
};

/// State: "pixels", in a form of bounded size however large the image: their "count", the "first" eight in hexadecimal
/// (each the bytes blue, green, red, alpha) and a "digest" of all their bytes (64-bit FNV-1a, 16 hexadecimal digits).
class Image final : public FacetOf<IImageObject> {
 public:
  Image(Object& object, const Var&) : FacetOf(object) {}
  void Describe(Var& state) override;
  void CheckNothingHeld() override;
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  std::uint32_t* LockPixels(int x, int y) override;
  void UnlockPixels() override;

 private:
  std::vector<std::uint32_t> pixels_;
  bool locked_ = false;
};

/// Typing goes to the end of the text.
class Edit final : public FacetOf<IEditObject> {
 public:
  Edit(Object& object, const Var&) : FacetOf(object) {}
  void TypeChar(char16_t unit) override;
};

/// State: "align".
class TextLayout final : public FacetOf<ITextObject> {
 public:
  TextLayout(Object& object, const Var& entry) : FacetOf(object), align_(entry.FindChild("align").GetInt()) {}
  void Describe(Var& state) override { state.Set("align", align_); }

  int SetAlign(int flags) override;
  int GetAlign() override;

 private:
  int align_;
};

}  // namespace vendrel::sandbox

/*
 * Keeps the state behind buttons, bitmaps, images, edit fields and text layouts. Setters store the
 * new value and return what Record gives, while getters call Enter and read the stored value.
 * Sizes and text belong to the shared object, so a bitmap can resize it and an edit field replaces
 * its text. An image lends out its pixel buffer between LockPixels and UnlockPixels.
 */
#include "sandbox/host/controls.h"

#include <cstdint>
#include <string>
#include <utility>

#include "sandbox/common/utf16.h"
#include "sandbox/host/host.h"

namespace vendrel::sandbox {

Button::Button(Object& object, const Var& entry)
    : FacetOf(object),
      checked_(entry.FindChild("checked").GetInt() != 0),
      bitmap_(entry.FindChild("bitmap").GetString()) {}

void Button::Describe(Var& state) {
  state.Set("checked", checked_).Set("bitmap", bitmap_);
}

int Button::SetChecked(bool checked) {
  checked_ = checked;
  return Record("SetChecked", checked);
}

bool Button::IsChecked() {
  Enter("IsChecked");
  return checked_;
}

int Button::SetBitmap(const char* name) {
  bitmap_ = name;
  return Record("SetBitmap", bitmap_);
}

const char* Button::GetBitmap() {
  Enter("GetBitmap");
  return bitmap_.c_str();
}

int Bitmap::SetBitmap(const char* name, bool resize) {
  name_ = name;
  Size& size = object().attributes().size;
  // When the engine lists no bitmaps, BitmapSize is empty and the object keeps the size it has.
  if (resize) size = host().engine().BitmapSize(name_).value_or(size);
  return Record("SetBitmap", name_, resize);
}

const char* Bitmap::GetBitmap() {
  Enter("GetBitmap");
  return name_.c_str();
}

namespace {

constexpr int kShownPixels = 8;
constexpr int kPixelDigits = 8;
constexpr int kDigestDigits = 16;
constexpr std::uint64_t kDigestStart = 0xcbf29ce484222325;  // 64-bit FNV-1a
constexpr std::uint64_t kDigestFactor = 0x100000001b3;

/// `digits` lower-case hexadecimal digits of `value`, zeros in front.
std::string Hex(std::uint64_t value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  // Fills from the right: 0x1f in four digits gives "001f", and digits that do not fit are
  // dropped.
  for (auto at = text.rbegin(); at != text.rend() && value != 0; ++at, value >>= 4) {
    *at = "0123456789abcdef"[value & 0xF];
  }
  return text;
}

/// A pixel's bytes in the order that they lie in memory: blue, green, red, alpha.
std::uint32_t InMemoryOrder(std::uint32_t pixel) {
  // Hex writes the highest byte first, so the bytes are reversed: 0xff102030 becomes 0x302010ff.
  return (pixel & 0xFF) << 24 | (pixel >> 8 & 0xFF) << 16 | (pixel >> 16 & 0xFF) << 8 | pixel >> 24;
}

}  // namespace

void Image::Describe(Var& state) {
  std::string first;
  for (std::size_t at = 0; at < pixels_.size() && at < kShownPixels; ++at) {
    first += (at == 0 ? "" : " ") + Hex(InMemoryOrder(pixels_[at]), kPixelDigits);
  }
  std::uint64_t digest = kDigestStart;
  for (const std::uint32_t pixel : pixels_) {
    // The lowest byte goes in first, the same order that "first" shows.
    for (const int shift : {0, 8, 16, 24}) digest = (digest ^ (pixel >> shift & 0xFF)) * kDigestFactor;
  }
  state.Set("pixels",
            Var::Map().Set("count", pixels_.size()).Set("first", first).Set("digest", Hex(digest, kDigestDigits)));
}

void Image::CheckNothingHeld() {
  if (locked_) Fail("LockPixels without UnlockPixels");
}

std::uint32_t* Image::LockPixels(int x, int y) {
  constexpr std::int64_t kMaxPixels = 1 << 26;
  Record("LockPixels", x, y);
  const auto [width, height] = object().attributes().size;
  const std::int64_t count = std::int64_t{width} * height;
  // A second lock is refused because the resize below could move the buffer under the pointer
  // already lent. The bounds also rule out an empty image, so the index below is always valid.
  if (locked_ || x < 0 || y < 0 || x >= width || y >= height || count > kMaxPixels) return nullptr;
  pixels_.resize(static_cast<std::size_t>(count));
  locked_ = true;
  // Rows follow each other without gaps: at width 10, x 2 and y 1 give index 12.
  return &pixels_[static_cast<std::size_t>(y) * width + x];
}

void Image::UnlockPixels() {
  Record("UnlockPixels");
  if (!std::exchange(locked_, false)) Fail("UnlockPixels without LockPixels");
}

void Edit::TypeChar(char16_t unit) {
  Record("TypeChar", ToUtf8({&unit, 1}));
  // Type takes the whole new text, not just the added unit.
  object().Type(ToUtf8(ToUtf16(object().attributes().text) + unit));
}

int TextLayout::SetAlign(int flags) {
  align_ = flags;
  return Record("SetAlign", flags);
}

int TextLayout::GetAlign() {
  Enter("GetAlign");
  return align_;
}

}  // namespace vendrel::sandbox

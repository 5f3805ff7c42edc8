#pragma once

#include <optional>

#include "core/data.h"

namespace vendrel {

class CQMFile;

/// An image in the layout of the host's bitmaps.
struct DecodedImage {
  static constexpr int kBytesPerPixel = 4;

  int width = 0;
  int height = 0;
  bool has_alpha = false;  ///< Without it every alpha byte is 255.

  /// Rows from the top, without padding. A pixel is the bytes blue, green, red, alpha (0xAARRGGBB when read as one
  /// value), its colours premultiplied by alpha.
  CQMData pixels;
};

/// Decodes the PNG at the file's position. Empty for anything else: damaged or cut-off data, a grey image, or one too
/// large to hold.
std::optional<DecodedImage> DecodePngFromMemory(CQMFile& file);

}  // namespace vendrel

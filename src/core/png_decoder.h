#pragma once

#include <cstddef>
#include <cstdint>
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

/// What the decoder takes at most. Every real banner or skin image fits these with room to spare; together they keep a
/// file from a server from making the decoder hold more than about 100 MiB, where libpng alone would reserve whatever
/// a chunk claims.
struct PngLimits {
  /// Pixels across or down: a long strip of animation frames fits.
  static constexpr std::uint32_t kMaxSide = 16384;
  /// Pixels in all, 64 MiB once decoded: more than a 5K screen.
  static constexpr std::uint64_t kMaxPixels = std::uint64_t{4096} * 4096;
  /// The most that libpng may ask for at once: it holds a chunk beside the pixels, such as a text or a colour
  /// profile, read or unpacked, in one block. A colour profile or a text of metadata takes a few KiB.
  static constexpr std::size_t kMaxChunkBytes = std::size_t{1} << 20;
  /// Texts and suggested palettes in one image, which libpng keeps while it decodes.
  static constexpr std::uint32_t kMaxKeptChunks = 32;
};

/// Decodes the PNG at the file's position. Empty for anything else: damaged or cut-off data, a grey image, or one past
/// the limits above (except a compressed text that unpacks past kMaxChunkBytes, which libpng drops).
std::optional<DecodedImage> DecodePngFromMemory(CQMFile& file);

}  // namespace vendrel

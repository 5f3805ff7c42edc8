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
  /// The most that libpng may ask for at once. Only the chunks that shape the pixels are read, so its largest request
  /// is a row or two of them or zlib's window; the bound stays in case a chunk is ever held whole.
  static constexpr std::size_t kMaxChunkBytes = std::size_t{1} << 20;
  /// Chunks that libpng may keep while it decodes. It keeps none, since every chunk that it would keep is skipped;
  /// past this it would skip them too.
  static constexpr std::uint32_t kMaxKeptChunks = 32;

  /// Room for metadata in the largest file: an editor's packet with its history, a colour profile and Exif make a few
  /// MiB.
  static constexpr std::int64_t kMetadataBytes = std::int64_t{16} << 20;
  /// The largest file that an image within these limits needs, at which a download of an image stops: every pixel at
  /// 16 bits a sample with alpha, stored without compression; a 256th more for its framing; and kMetadataBytes. A
  /// longer file holds padding or more metadata than any real image. About 145 MiB.
  static constexpr std::int64_t kMaxFileBytes = [] {
    constexpr std::int64_t kDeepestPixelBytes = 8;
    constexpr std::int64_t kFramingShare = 256;
    constexpr std::int64_t kSampleBytes = static_cast<std::int64_t>(kMaxPixels) * kDeepestPixelBytes;
    return kSampleBytes + kSampleBytes / kFramingShare + kMetadataBytes;
  }();
};

/// Decodes the PNG at the file's position. Empty for anything else: damaged or cut-off data, a grey image, one past
/// the limits above, or one with a critical chunk that the decoder does not know, before or after the pixels. Chunks
/// that do not shape the pixels (texts, colour profiles, Exif, suggested palettes, unknown ancillary ones) are skipped,
/// whatever their size or number. Throws std::bad_alloc when memory ran out before the file could be judged.
std::optional<DecodedImage> DecodePngFromMemory(CQMFile& file);

}  // namespace vendrel

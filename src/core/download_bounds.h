#pragma once

#include <cstdint>

#include "core/png_decoder.h"

namespace vendrel {

/// How long a body each of the module's downloads takes at most: what it fetches, with room to spare. A longer one
/// fails the download as soon as it is known to be longer.
struct DownloadBounds {
  /// A banner's image: the largest file that an image within the decoder's limits needs.
  static constexpr std::int64_t kImageBytes = PngLimits::kMaxFileBytes;
  /// The game master's page template: one HTML page, its scripts and styles inline.
  static constexpr std::int64_t kPageTemplateBytes = std::int64_t{4} << 20;
};

}  // namespace vendrel

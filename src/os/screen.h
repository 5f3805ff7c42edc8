#pragma once

#include <optional>

#include "os/replacement.h"

namespace vendrel::os {

/// A size in pixels.
struct ScreenSize {
  int width = 0;
  int height = 0;
};

/// The size of the primary screen; empty when it cannot be read, as on a machine without a display.
std::optional<ScreenSize> GetScreenSize();

using ScopedScreenSize = Replacement<struct ScreenSizeTag, std::optional<ScreenSize>()>;

}  // namespace vendrel::os

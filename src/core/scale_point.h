#pragma once

#include <cmath>

#include "core/numbers.h"
#include "vendrel/geometry.h"

namespace vendrel {

/// The point times a factor, each coordinate rounded to the nearest integer, halves upward.
inline Point ScalePoint(Point point, float factor) {
  const auto scale = [factor](int value) {
    return TruncateToInt(std::floor(static_cast<float>(value * double{factor} + 0.5)));
  };
  return {scale(point.x), scale(point.y)};
}

}  // namespace vendrel

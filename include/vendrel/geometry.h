#pragma once

#include <cstdint>

namespace vendrel {

/// A position in host pixels.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

/// An extent in host pixels.
struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

/// A rectangle in host pixels.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
};

/// A factor for each axis.
struct Scale {
  float x = 1;
  float y = 1;
  bool operator==(const Scale&) const = default;
};

/// A colour as 0x00BBGGRR.
using Color = std::uint32_t;

}  // namespace vendrel

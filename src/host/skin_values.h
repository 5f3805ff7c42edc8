#pragma once

#include "vendrel/geometry.h"
#include "vendrel/var.h"

// Geometry and colours as property trees write them. A missing component reads as 0.

namespace vendrel {

/// The skin property that tells whether an object is meant to be shown.
inline constexpr char kDefaultVisibleKey[] = "default_visible";

/// One component of a list.
int IntAt(const IQMVar& list, int index);
/// [x, y]
Point VarToPoint(const IQMVar& value);
/// [width, height]
Size VarToSize(const IQMVar& value);
/// [left, top, right, bottom]
Rect VarToRect(const IQMVar& value);
/// An integer as it is, or [red, green, blue] with the low 8 bits of each.
Color VarToColor(const IQMVar& value);

/// Whether an area with that top left corner and size lies within the rectangle.
bool RectHolds(const Rect& rect, Point corner, Size size);

/// Whether a skin switch is on, which only the exact text "yes" is.
bool IsYes(const IQMVar& value);

/// The member of a Point, Size or Scale that lies along an axis, for code that lays out along either.
template <typename Pair>
auto& SelectAxis(Pair& pair, bool vertical) {
  auto& [first, second] = pair;
  return vertical ? second : first;
}

/// The same for a temporary, by value.
template <typename Pair>
auto SelectAxis(const Pair&& pair, bool vertical) {
  return SelectAxis(pair, vertical);
}

}  // namespace vendrel

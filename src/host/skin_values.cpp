/*
 * Converts property values into geometry and colours, reading lists by position through IntAt, and
 * holds two tests, for containment and for switches.
 */
#include "host/skin_values.h"

#include <cstdint>
#include <string_view>

namespace vendrel {

int IntAt(const IQMVar& list, int index) {
  return list.FindChildAt(index).GetInt();
}

Point VarToPoint(const IQMVar& value) {
  return {IntAt(value, 0), IntAt(value, 1)};
}

Size VarToSize(const IQMVar& value) {
  return {IntAt(value, 0), IntAt(value, 1)};
}

Rect VarToRect(const IQMVar& value) {
  return {IntAt(value, 0), IntAt(value, 1), IntAt(value, 2), IntAt(value, 3)};
}

Color VarToColor(const IQMVar& value) {
  if (value.GetType() == VarType::Int) return static_cast<Color>(value.GetInt());
  const auto component = [&](int index) { return static_cast<Color>(IntAt(value, index)) & 0xFF; };
  // Red goes into the lowest byte: [255, 128, 0] becomes 0x0080FF.
  return component(0) | component(1) << 8 | component(2) << 16;
}

bool RectHolds(const Rect& rect, Point corner, Size size) {
  // The far edges are added in 64 bits, as a large corner plus a size could overflow an int.
  // Touching edges count as inside: [0, 0, 100, 100] holds a 20 by 20 area at (80, 80), but not at
  // (81, 80).
  return rect.left <= corner.x && rect.top <= corner.y && rect.right >= std::int64_t{corner.x} + size.width &&
         rect.bottom >= std::int64_t{corner.y} + size.height;
}

bool IsYes(const IQMVar& value) {
  return std::string_view(value.GetString()) == "yes";
}

}  // namespace vendrel

#pragma once

#include <string_view>

namespace vendrel {

/// The value at time `t` of a change that starts at `b`, amounts to `c` and lasts `d`.
using EasingFunction = double (*)(double t, double b, double c, double d);

/// The easing that a skin names: "linear", "swing", or "easeIn", "easeOut" or "easeInOut" followed by Quad, Cubic,
/// Quart, Quint, Sine, Expo, Circ, Elastic, Back or Bounce. Null for any other name; case counts.
EasingFunction FindEasingFunction(std::string_view name);

}  // namespace vendrel

#pragma once

#include <string_view>

#include "core/var.h"

// The keys by which a widget is configured: "align", "autosize", "bitmap", "color", "font", "items", "pos", "size",
// "tag", "text" and "visible". Any other key reads as null and applies nothing.

namespace vendrel {

class CSmartGraphObject;

/// The value that, applied later, undoes applying `value` now; null for a key that needs none.
CQMVar ReadProperty(CSmartGraphObject& widget, std::string_view key, const IQMVar& value);

/// Applies one key through the widget's own operations. `original` is what ReadProperty gave before the key was first
/// applied; "tag" lays its entries over that.
void ApplyProperty(CSmartGraphObject& widget, std::string_view key, const IQMVar& value, const IQMVar& original);

}  // namespace vendrel

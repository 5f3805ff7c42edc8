#pragma once

#include "host/smart_graph_object.h"

namespace vendrel {

/// The widget "tilebitmap": a frame of three by three bitmaps, the object's first nine children, whose middle row and
/// column stretch. "tilebitmap" gives the prefix of the names PREFIX-COLUMN-ROW, or "tilebitmaps" lists all nine.
/// The frame is laid out once, when the widget is made, and only when every cell is a bitmap.
class CTileBitmap : public CSmartObject {
 public:
  CTileBitmap(const IGraphObject& host, IHostOwner& owner);
};

}  // namespace vendrel

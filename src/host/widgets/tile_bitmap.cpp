/*
 * Gives nine child bitmaps their names and arranges them as a frame, all within the constructor.
 * The first and last cells set the thickness of the borders, and the middle takes what is left of
 * the object's size.
 */
#include "host/widgets/tile_bitmap.h"

#include <array>
#include <string>

#include "core/format_text.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr int kSide = 3;
constexpr int kCellCount = kSide * kSide;

/// Row by row.
using Cells = std::array<CObject, kCellCount>;

/// Where the three columns, or the three rows, start and how long they are.
struct Tracks {
  std::array<int, kSide> start;
  std::array<int, kSide> length;
};

// Lengths 10, 80 and 10 start at 0, 10 and 90.
Tracks MakeTracks(int first, int middle, int last) {
  return {{0, first, first + middle}, {first, middle, last}};
}

void LayOut(const Cells& cells, Size frame) {
  // All sizes are read before the loop below changes any cell.
  const Size first = cells.front().GetSize();
  const Size last = cells.back().GetSize();
  Size middle = cells[kCellCount / 2].GetSize();
  // If either dimension of the frame is 0, the centre cell keeps its own size and the frame
  // follows from it. Otherwise a frame of 100 by 60 with corners of 10 by 10 leaves 80 by 40.
  if (frame.width != 0 && frame.height != 0) {
    middle = {frame.width - first.width - last.width, frame.height - first.height - last.height};
  }
  const Tracks columns = MakeTracks(first.width, middle.width, last.width);
  const Tracks rows = MakeTracks(first.height, middle.height, last.height);
  for (int i = 0; i < kCellCount; ++i) {
    cells[i].SetPosition(columns.start[i % kSide], rows.start[i / kSide]);
    cells[i].SetSize(columns.length[i % kSide], rows.length[i / kSide]);
  }
}

}  // namespace

CTileBitmap::CTileBitmap(const IGraphObject& object, IHostOwner& owner) : CSmartObject(object, owner) {
  const std::string prefix = host()->GetProperties().FindChild("tilebitmap").GetString();
  const CQMVar names = host()->GetProperties().FindChild("tilebitmaps");
  // A prefix takes precedence, so the list has to hold nine names only when there is no prefix.
  if ((prefix.empty() && names.GetChildCount() != kCellCount) || host()->GetChildCount() < kCellCount) return;

  Cells cells;
  bool complete = true;
  for (int i = 0; i < kCellCount; ++i) {
    cells[i] = CObject(owner, host()->GetChild(i));
    const auto bitmap = cells[i].GetBitmapObject();
    if (!bitmap) {
      complete = false;
      // The remaining cells still get their bitmaps; only the layout is dropped.
      continue;
    }
    // With the prefix "box", cell 5 is column 2 of row 1 and gets "box-2-1".
    const std::string name =
        prefix.empty() ? VarToString(names.FindChildAt(i)) : FormatText("%s-%d-%d", prefix, i % kSide, i / kSide);
    bitmap->SetBitmap(name.c_str(), /*resize=*/true);
  }
  if (complete) LayOut(cells, host()->GetSize());
}

}  // namespace vendrel

/*
 * Sizes, dims, shows and scripts the objects of a skin. Nothing is kept between calls: each
 * function reads what it needs from the objects, such as a parent's size or a "showon" list, and
 * writes the result straight back to them. No call depends on another having been made first.
 */
#include "game/base/object_helpers.h"

#include <algorithm>
#include <vector>

#include "core/scale_point.h"
#include "host/object_group.h"

namespace vendrel {

bool FitIntoFrame(const CObject& object) {
  const CObject frame = object.Parent();
  if (!frame) return false;
  const Size size = frame.GetSize();
  object.SetSize(size);

  const std::string name = object.GetName();
  frame.Find(name + "_back").SetSize(size);
  if (const CObject center = frame.Find(name + "_center")) {
    constexpr float kHalf = 0.5F;
    const Size own = center.GetSize();
    // Half of the space left over goes before the object: 100 wide in a frame of 300, it starts at
    // 100.
    center.SetPosition(ScalePoint({size.width - own.width, size.height - own.height}, kHalf));
  }
  return true;
}

void SetProgressBar(const CGraphObject& bar, const CGraphObject& background, double fraction) {
  if (!bar || !background) return;
  // A background 200 wide gives 51 for 0.256, as the part below one is cut off, and 200 for 1.5.
  // The height stays.
  bar.SetSize(TruncateToInt(background.GetSize().width * std::clamp(fraction, 0.0, 1.0)), bar.GetSize().height);
}

void SetDimmed(const CGraphObject& object, bool dimmed) {
  constexpr float kDimmedTransparency = 0.5F;
  if (object) object->SetTransparency(dimmed ? kDimmedTransparency : 0);
}

bool CallFlashFunction(const CGraphObject& object, const std::string& function, const IQMVar& arguments,
                       CQMVar& result) {
  const auto flash = object.GetFlashObject();
  if (!flash) return false;
  std::vector<const IQMVar*> list;
  for (int i = 0; i < arguments.GetChildCount(); ++i) list.push_back(&arguments.FindChildAt(i));
  // No count is passed along, so the null marks the end of the list.
  list.push_back(nullptr);
  CHandedOutVar answer;
  flash->CallFunction(function.c_str(), list.data(), answer.value());
  result = answer.Take();
  return true;
}

void ApplyShowOn(IHostOwner& owner, const IGraphObject* parent, std::string_view state) {
  for (const IGraphObject* found : CObjects(owner, "*", CObjects::kFirstOption, parent)) {
    const CObject object(owner, found);
    if (object.GetProperties().HasChild("showon")) {
      object.SetVisible(VarArrayContains(object.GetProperty("showon"), state));
    }
  }
}

}  // namespace vendrel

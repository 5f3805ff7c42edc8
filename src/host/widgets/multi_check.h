#pragma once

#include <cstdint>
#include <string>

#include "host/smart_graph_object.h"
#include "host/widgets/button_proxy.h"

namespace vendrel {

/// The widget "multicheck": a check box that code drives through its button interface. "states" holds its unchecked and
/// its checked look, each a text or a list of texts; with the "sub-type" "bitmap" these name bitmaps. Boxes with the
/// same "group" are radio buttons.
class CMultiCheck : public CSmartGraphObject, public CButtonProxy {
 public:
  CMultiCheck(const IGraphObject& host, IHostOwner& owner);
  ~CMultiCheck() override;

  void* GetInterface(InterfaceId id) override;

  /// Unchecking shows the first unchecked look; each check moves on to the next checked look, in a cycle.
  int SetChecked(bool checked) override;
  bool IsChecked() override { return state_index_ != 0; }
  /// Sets the host's bitmap, or else that of the host's button; -1 when it is neither.
  int SetBitmap(const char* name) override;
  /// Empty when the host object is no bitmap.
  const char* GetBitmap() override;

 private:
  void UncheckOthers();
  const char* NextLook(bool checked) const;

  const std::string group_;
  const bool shows_bitmaps_;
  const CQMVar states_;
  /// The number of the look last shown. The skin's "checked" counts these from 1, so a box with "checked" 1 starts
  /// unchecked, and one without the property starts at -1, which counts as checked.
  std::int64_t state_index_;
};

}  // namespace vendrel

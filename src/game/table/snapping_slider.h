#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/widgets/slider.h"

namespace vendrel {

/// A slider with one position to a pixel that chooses an amount, of money or of things, from 0 to a maximum. The
/// amount of a position is rounded down to a step that reads well (1, 5, 10, 50, ...). Host thread only.
class CSnappingSlider : public CSliderObject {
 public:
  /// Moves to the position and takes its amount.
  void SetValue(int value) override;

  /// Always the amount of a position, as the range was when the slider last moved.
  std::int64_t amount() const { return amount_; }
  /// Whether the slider has moved since this was last asked.
  bool TakeMoved() { return std::exchange(moved_, false); }

  /// The amount at a position; 0 on a bar without length.
  std::int64_t ValueToAmount(int position, bool snap) const;
  /// The nearest position; the last one when there is no range.
  int AmountToValue(std::int64_t amount) const;

 protected:
  CSnappingSlider(std::string name, IHostOwner& owner);

  /// Shows the amount of the position that the slider has just moved to.
  virtual void ShowAmount(std::int64_t amount) = 0;

  std::int64_t maximum_amount() const { return maximum_amount_; }
  /// Leaves the position and the amount alone.
  void set_maximum_amount(std::int64_t amount) { maximum_amount_ = amount; }

 private:
  std::int64_t amount_ = 0;
  std::int64_t maximum_amount_ = 0;
  bool moved_ = false;
};

}  // namespace vendrel

/*
 * Converts between slider positions and amounts by their share of the two maximums. Rounding
 * applies only on the way to an amount, so an amount turned into a position and back may change.
 */
#include "game/table/snapping_slider.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace vendrel {
namespace {

/// The largest of 1, 5, 10, 50, 100, ... that is not above the distance; at least 1.
std::int64_t StepFor(std::int64_t distance) {
  // For 700 the power stops at 100, and as 500 still fits, the step is 500. Dividing the distance
  // instead of multiplying the power avoids overflow.
  std::int64_t power = 1;
  while (power <= distance / 10) power *= 10;
  return power <= distance / 5 ? power * 5 : power;
}

}  // namespace

CSnappingSlider::CSnappingSlider(std::string name, IHostOwner& owner) : CSliderObject(std::move(name), owner) {
  set_maximum(std::max(track_length(), 0));
}

void CSnappingSlider::SetValue(int value) {
  CSliderObject::SetValue(value);
  amount_ = ValueToAmount(GetValue(), /*snap=*/true);
  ShowAmount(amount_);
  moved_ = true;
}

std::int64_t CSnappingSlider::ValueToAmount(int position, bool snap) const {
  if (maximum() == 0) return 0;
  const double share = static_cast<double>(position) / maximum();
  const std::int64_t exact = TruncateToInt64(std::round(share * static_cast<double>(maximum_amount_)));
  if (exact < 0) return 0;
  // The last position gives the maximum unrounded, so the whole of an uneven maximum can be
  // chosen.
  if (exact >= maximum_amount_ || position >= maximum()) return maximum_amount_;
  if (!snap || position <= 0) return exact;
  // The step follows from what one position is worth here. With a maximum of 100000 over 300
  // positions, position 100 is 33333 and the one before 33000, so the step is 100 and the amount
  // 33300.
  const std::int64_t step = StepFor(exact - ValueToAmount(position - 1, /*snap=*/false));
  return exact / step * step;
}

int CSnappingSlider::AmountToValue(std::int64_t amount) const {
  if (maximum_amount_ == 0) return maximum();
  const double share = static_cast<double>(amount) / static_cast<double>(maximum_amount_);
  const int position = TruncateToInt(std::round(share * maximum()));
  if (position < 0) return 0;
  return amount >= maximum_amount_ ? maximum() : std::min(position, maximum());
}

}  // namespace vendrel

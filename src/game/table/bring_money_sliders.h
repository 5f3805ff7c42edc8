#pragma once

#include <cstdint>
#include <string>

#include "game/table/snapping_slider.h"

namespace vendrel {

class CBaseGame;

/// The bring-money dialog's two amount fields: that of the plain window, and that of the one with free spins.
inline constexpr char kBringMoneyEdit[] = "edit_bringmoney";
inline constexpr char kBringMoneyEdit2[] = "edit_bringmoney2";

/// Chooses the money to bring, together with an edit field. The field holds the amount that counts; the slider stands
/// at the position nearest to it.
class CBringMoneySlider final : public CSnappingSlider {
 public:
  CBringMoneySlider(std::string name, CBaseGame& game, std::string edit_name);

  /// Also takes the changes of the amount fields.
  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

  /// Makes the room under the limit the slider's range, and follows what the player has typed since the last call.
  void SetRange(std::int64_t balance, std::int64_t brought, std::int64_t limit);
  /// Proposes an amount for the session's first transfer, and none for a later one.
  void ResetToDefault();
  /// Puts exactly this amount into the field and moves the slider near it.
  void SetAmount(std::int64_t amount);

 private:
  void ShowAmount(std::int64_t amount) override;
  void OnRelease() override;
  int OnEditChanged();

  CBaseGame& game_;
  const std::string edit_name_;
  std::int64_t balance_ = 0;
  std::int64_t brought_ = 0;
  bool edit_changed_ = false;
  bool from_text_ = false;  ///< The slider is following the field, which must keep what the player typed.
};

/// Chooses the free spins to bring. Their number goes into a text, and their value into the text NAME_cost.
class CBringMoneySliderFreespins final : public CSnappingSlider {
 public:
  CBringMoneySliderFreespins(std::string name, CBaseGame& game, std::string text_name);

  /// The number that the texts show.
  std::int64_t count() const { return amount(); }
  /// What that many spins are worth.
  std::int64_t GetCost() const;

  /// Offers as many of the available spins as fit under the limit. The range stays as it is while they have no cost.
  void SetRange(std::int64_t available, std::int64_t brought, std::int64_t cost_per_spin, std::int64_t limit);
  /// Proposes the configured share of the range.
  void ResetToDefault();
  /// Moves to the position nearest to that number, and takes the number of that position.
  void SetCount(std::int64_t count);
  /// SetCount of the spins that this money is worth; nothing while they have no cost.
  void SetFromMoney(std::int64_t money);

 private:
  void ShowAmount(std::int64_t count) override;

  CBaseGame& game_;
  const std::string text_name_;
  std::int64_t cost_per_spin_ = 0;
  /// There is room under the limit, but for less than a spin. One spin is offered all the same.
  bool room_below_one_spin_ = false;
};

/// A number of free spins as the dialog words it.
std::string FormatSpinCount(CBaseGame& game, std::int64_t count);
/// Their value, in brackets.
std::string FormatSpinValue(CBaseGame& game, std::int64_t count, std::int64_t cost_per_spin);

}  // namespace vendrel

#pragma once

#include <string>

namespace vendrel {

class CBaseGame;

/// The skin's line for messages about the game, "text_info".
class CText_Info {
 public:
  static constexpr char kName[] = "text_info";

  explicit CText_Info(CBaseGame& game) : game_(game) {}

  /// False when the skin has no such line or the module is closed.
  bool SetText(const std::string& text) const;

 private:
  CBaseGame& game_;
};

/// The skin's button "playrealmoney".
class CButton_PlayForRealMoney {
 public:
  explicit CButton_PlayForRealMoney(CBaseGame& game) : game_(game) {}

  /// Shows the button unless the session plays for real money already. False when the skin has none.
  bool Update() const;

 private:
  CBaseGame& game_;
};

}  // namespace vendrel

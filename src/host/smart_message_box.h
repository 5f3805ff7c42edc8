#pragma once

#include <string>
#include <string_view>

#include "core/var.h"
#include "vendrel/graph_object.h"

namespace vendrel {

/// One message on its way to a message box.
struct MessageBoxParams {
  /// UTF-8. It may hold one icon code: a character in curly braces.
  std::string text;
  /// Whether the plain OK button is replaced by the conditional one.
  bool with_condition = false;
  /// Carried along; the box reads neither.
  std::string aux_text;
  bool aux_flag = false;
  /// The message's parameters, which become the window's properties while it is shown.
  CQMVar params;
  /// The button set: the "type" of `params`.
  int type = 0;
};

/// Whether a message's parameters have the child `key` and, unless `value` is empty, that child has this text.
bool NotificationMatches(const IQMVar& params, const std::string& key, std::string_view value);

/// The message box widget, as the game drives it. It shows its messages one at a time. Host thread only.
class ISmartMessageBox {
 public:
  static constexpr InterfaceId kId = InterfaceId::SmartMessageBox;

  /// Shows the next waiting message. False, with nothing changed, when none waits or one is up already.
  virtual bool Show() = 0;
  /// Lets a message wait behind the others; shows nothing.
  virtual void Enqueue(MessageBoxParams message) = 0;
  /// Whether the box serves this game area. A box without an area takes it, for good, unless `match_only` is set.
  virtual bool ClaimArea(Rect area, bool match_only) = 0;
  /// Hides the window but remembers that a message is up, or brings that message back.
  virtual void Suspend(bool suspended) = 0;
  /// Forgets that a message is up, for a caller that hides the window itself.
  virtual void ForgetShown() = 0;
  /// Drops the waiting messages and hides the shown one without a result, unless that one must be answered.
  virtual void ClearQueue() = 0;
  /// Drops the waiting messages whose parameters match (see NotificationMatches). The shown one stays.
  virtual void RemoveMatching(const std::string& key, const std::string& value) = 0;

 protected:
  ~ISmartMessageBox() = default;
};

}  // namespace vendrel

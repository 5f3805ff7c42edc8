#pragma once

#include <cstdint>
#include <string>

#include "comm/hub_handle.h"
#include "core/amount_format.h"
#include "host/host_owner.h"
#include "vendrel/var.h"

namespace vendrel {

class CHubSession;
class ITagReplacer;

namespace openapi {
class IPlatform;
}

/// All that the hub adapter and the platform client need of the game that owns them, beyond what the host layer needs.
/// Host thread only.
///
/// The platform client is made before the game is whole, so its constructor only keeps the reference; so does CHub's.
/// CHubSession's constructor calls GetInt64Option. No destructor of this layer calls any operation.
class ICommOwner : public IHostOwner {
 public:
  /// The one platform client.
  virtual openapi::IPlatform& GetPlatform() = 0;
  /// Null when the module runs without a hub. Once the module has left the host, the handle reaches nothing but what
  /// balances an earlier call (see CHubHandle).
  virtual CHubHandle* GetHubServices() = 0;
  /// The module's own session; null only until the game has made it.
  virtual CHubSession* GetHubSession() = 0;

  /// A host setting as a number; `fallback` when there is no such setting or the module is closed.
  virtual std::int64_t GetInt64Option(const std::string& name, std::int64_t fallback) = 0;
  /// The currency of the session's balance.
  virtual std::string GetCurrency() = 0;
  /// An amount (minor units) as money text in any currency.
  virtual std::string FormatAmountIn(const std::string& currency, std::int64_t amount,
                                     AmountStyle style = AmountStyle::Default,
                                     const std::string& outer_template = {}) = 0;
  /// Fills in the tags that any text of the game may hold.
  virtual ITagReplacer& GetTagReplacer() = 0;

  /// Shows the module's message box, or queues it behind the one that is shown.
  virtual void ShowMessageBox(const std::string& text, const IQMVar& params) = 0;
  /// ShowMessageBox with the text of an error code.
  virtual void ShowErrorMessage(int code, const std::string& detail1, const std::string& detail2,
                                const IQMVar& params) = 0;
  /// The text of an error code, with its details filled in.
  virtual std::string FormatErrorMessage(int code, const std::string& detail1, const std::string& detail2) = 0;
  /// The icon type of an error code.
  virtual std::string GetMessageTypeForCode(int code) = 0;
  /// Offers a server text to the feature that shows the dialogs of that id. False when there is none.
  virtual bool OnServerText(const std::string& dialog_id, const std::string& text) = 0;

  /// IGame::LeaveTo; one override serves both.
  virtual int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) = 0;

 protected:
  ~ICommOwner() = default;
};

}  // namespace vendrel

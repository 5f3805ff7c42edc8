#pragma once

#include <memory>

#include "core/url_pack_query.h"
#include "vendrel/events.h"
#include "vendrel/graph_object.h"

namespace vendrel {

class CBaseHubGame;

/// One operator's own deposit button. By the option "dunmarrow_deposit_config" it opens the operator's page outside the
/// module ("0") or in a window of the skin ("1"); when that is empty the button is hidden. Host thread only.
class CDunmarrowDeposit {
 public:
  /// Null unless the option "dunmarrow_deposit" is on, the session plays for real money and the skin has the button.
  static std::unique_ptr<CDunmarrowDeposit> Create(CBaseHubGame& game);

  explicit CDunmarrowDeposit(CBaseHubGame& game);

  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// The tick's turn: loads the page once the hub has told its address. Always kNotHandled.
  int Update(const IGraphObject* source, const IQMVar& param);
  /// Hides the window, and drops a page that is still being asked for.
  int Close(const IGraphObject* source, const IQMVar& param);

 private:
  int Open(const IGraphObject* source, const IQMVar& param);
  int OnBrowserCommand(const IGraphObject* source, const IQMVar& param);
  void OpenWindow();

  CBaseHubGame& game_;
  /// Null unless the page's address is being asked for. Shared, so that a call to the hub holds it while a click that
  /// the hub lets in meanwhile closes the window.
  std::shared_ptr<CUrlPackQuery> query_;
};

}  // namespace vendrel

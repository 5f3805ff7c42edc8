#pragma once

#include <memory>

#include "features/report_issue/issue_catalogue.h"
#include "vendrel/events.h"
#include "vendrel/graph_object.h"

namespace vendrel {

class CBaseHubGame;
class CGSPacket;
class CReportIssueWindow;
class CSpamLimit;

/// Lets the player pick a problem from the game server's catalogue. Host thread only.
///
/// The servers define no message for a report, so none is sent, and the hub game serves this feature but does not make
/// it.
class CReportIssue {
 public:
  /// The game must outlive the object, and the limit must not be null.
  CReportIssue(CBaseHubGame& game, std::unique_ptr<CSpamLimit> spam_limit);
  ~CReportIssue();

  /// Opens the window, centred on the point "pos" if the parameters have one, or closes it. Always true.
  bool ShowReportIssueWindow(bool show, const IQMVar& params);
  /// The periodic turn: an open window follows the spam limit.
  void UpdateReportIssueState();
  /// Takes the catalogue. False for any other packet.
  bool OnReportIssuePacket(const CGSPacket& packet);
  int OnReportIssueEvent(const IGraphObject* source, Event event, const IQMVar& param);

 private:
  /// Whether the window is open and shows its lists.
  bool IsChoosing() const;
  /// Remembers the indexes, and brings the rows and the send button in line with them.
  void Choose(int main, int sub);

  int OnDescriptionCommand(const IGraphObject* source, const IQMVar& param);
  int OnSendClicked(const IGraphObject* source, const IQMVar& param);
  int OnCancelClicked(const IGraphObject* source, const IQMVar& param);
  int OnCloseClicked(const IGraphObject* source, const IQMVar& param);
  int OnMainIssueClicked(const IGraphObject* source, const IQMVar& param);
  int OnSubIssueClicked(const IGraphObject* source, const IQMVar& param);

  CBaseHubGame& game_;
  const std::unique_ptr<CSpamLimit> spam_limit_;
  /// Null while the window is closed. Shared, so that what calls the host through it holds it while a click that the
  /// host lets in meanwhile closes the window.
  std::shared_ptr<CReportIssueWindow> window_;
  IssueCatalogue catalogue_;
  int chosen_main_ = kNoIssue;
  int chosen_sub_ = kNoIssue;
};

}  // namespace vendrel

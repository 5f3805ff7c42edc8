/*
 * Keeps the player's choice as two indexes into the catalogue and drives the window from the
 * game's calls, the periodic turn, packets and clicks. A change of the choice or the catalogue
 * goes through Choose, which refills the rows from both. The spam limit decides whether an open
 * window shows its lists or a countdown. Calls into the host can close the window before they
 * return, which is why methods hold a shared copy and look at window_ again afterwards.
 */
#include "features/report_issue/report_issue.h"

#include <utility>

#include "comm/packet_ids.h"
#include "core/replace.h"
#include "features/report_issue/report_issue_window.h"
#include "features/report_issue/spam_limit.h"
#include "game/hub/hub_game.h"
#include "game/routing.h"

namespace vendrel {
namespace {

using State = CReportIssueWindow::State;

constexpr int kCatalogueField = 2;

/// -1 when the limit's length is not known.
int GetRemainingMs(CSpamLimit& limit) {
  // A missing length and a length of 0 are treated alike. With a start at 1000, a length of 5000
  // and the clock at 4000, 2000 ms remain. The caller holds the limit's lock.
  const std::int32_t duration = limit.duration_ms.value_or(0);
  return duration == 0 ? -1 : TimeDifference(TimeAfter(limit.start, duration), limit.GetTime());
}

}  // namespace

CReportIssue::CReportIssue(CBaseHubGame& game, std::unique_ptr<CSpamLimit> spam_limit)
    : game_(game), spam_limit_(std::move(spam_limit)) {}

CReportIssue::~CReportIssue() = default;

bool CReportIssue::ShowReportIssueWindow(bool show, const IQMVar& params) {
  if (!show) {
    // The window hides itself as it goes, and the host may let a call in meanwhile.
    Replace(window_, {});
    return true;
  }
  // The lists are already up, so the player's choice and the window's place are left alone.
  if (IsChoosing()) return true;

  const bool opening = !window_;
  if (opening) {
    Replace(window_, std::make_shared<CReportIssueWindow>(game_));
    // The rows and their counts must be filled in before the window is shown, because the layout
    // is computed from the counts.
    Choose(kNoIssue, kNoIssue);
  }
  // UpdateReportIssueState takes the same lock again further down, so the lock has to admit its
  // own thread a second time.
  const CQMLockGuard guard(spam_limit_->lock);
  const bool limited = spam_limit_->IsActive();
  if (limited) UpdateReportIssueState();
  const IQMVar& placement = opening ? params : EmptyVar();
  // Closed meanwhile, by what the host let in, it stays closed.
  const std::shared_ptr<CReportIssueWindow> window = window_;
  return window && window->ShowReportIssueView(true, limited ? State::SpamLimit : State::MainList, placement);
}

void CReportIssue::UpdateReportIssueState() {
  const std::shared_ptr<CReportIssueWindow> window = window_;
  if (!window) return;
  const CQMLockGuard guard(spam_limit_->lock);
  const State state = window->state();
  // Once the limit is over, a countdown gives way to the main list, and every other state stays as
  // it is.
  if (spam_limit_->IsLifted() || !spam_limit_->IsActive()) {
    if (state == State::SpamLimit) window->ShowReportIssueView(true, State::MainList);
  } else if (state == State::SpamLimit) {
    // An unknown length arrives here as -1, which the window writes as 0 seconds.
    window->ShowSpamLimitCountdown(GetRemainingMs(*spam_limit_));
  } else if (state != State::ThankYou) {
    window->ShowReportIssueView(true, State::SpamLimit);
    // The main list comes back with no row checked, so the remembered choice has to go as well.
    if (chosen_main_ != kNoIssue) Choose(kNoIssue, kNoIssue);
  }
}

bool CReportIssue::OnReportIssuePacket(const CGSPacket& packet) {
  if (GetPacketId(packet) != PacketId::IssueCatalogue) return false;
  // A catalogue packet that is too short still counts as taken, but it changes nothing.
  if (packet.GetFieldCount() <= kCatalogueField) return true;

  ParseIssueCatalogue(packet.GetField(kCatalogueField), catalogue_);
  // Also behind the countdown, or the list that comes back would name the old issues for the new indexes.
  if (window_) Choose(kNoIssue, kNoIssue);
  // Choose calls the host, so the state is tested only after it. IsChoosing also establishes that
  // the copy is not null, since nothing runs between the two. An open sub list returns to the main
  // list because its main issue may be gone.
  if (const std::shared_ptr<CReportIssueWindow> window = window_; IsChoosing()) {
    window->ShowReportIssueView(true, State::MainList);
  }
  return true;
}

int CReportIssue::OnReportIssueEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  // The two patterns with a star cover whole groups of rows; their handlers work out which row it
  // was from the source object.
  static constexpr Route<CReportIssue> kRoutes[] = {
      {Event::Click, "reportissue_window_send", &CReportIssue::OnSendClicked},
      {Event::Click, "reportissue_window_cancel", &CReportIssue::OnCancelClicked},
      {Event::Click, "reportissue_window_close", &CReportIssue::OnCloseClicked},
      {Event::Click, "reportissue_mainissue_*", &CReportIssue::OnMainIssueClicked},
      {Event::Click, "reportissue_subissue_*", &CReportIssue::OnSubIssueClicked},
      {Event::PageCommand, "reportissue_issuedesc_editbox", &CReportIssue::OnDescriptionCommand},
  };
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

bool CReportIssue::IsChoosing() const {
  return window_ && (window_->state() == State::MainList || window_->state() == State::SubList);
}

void CReportIssue::Choose(int main, int sub) {
  // Both indexes are stored before the window is touched, so a call that the host lets in already
  // finds the new choice.
  chosen_main_ = main;
  chosen_sub_ = sub;
  if (const std::shared_ptr<CReportIssueWindow> window = window_) {
    // The catalogue's own list is handed over and may be shortened to the rows of the skin. Later
    // clicks are then checked against the same entries that the rows show.
    window->FillIssueLists(catalogue_.issues, catalogue_.free_text, chosen_sub_, chosen_main_);
  }
}

// Without a report there is no use for the description.
int CReportIssue::OnDescriptionCommand(const IGraphObject*, const IQMVar&) {
  return kNotHandled;
}

// Nothing is sent, so the player is not thanked either.
int CReportIssue::OnSendClicked(const IGraphObject*, const IQMVar&) {
  return kNotHandled;
}

int CReportIssue::OnCancelClicked(const IGraphObject* source, const IQMVar& param) {
  return OnCloseClicked(source, param);
}

int CReportIssue::OnCloseClicked(const IGraphObject*, const IQMVar&) {
  game_.PlayClickSound();
  ShowReportIssueWindow(false, EmptyVar());
  return kHandled;
}

int CReportIssue::OnMainIssueClicked(const IGraphObject* source, const IQMVar&) {
  game_.PlayClickSound();
  if (!IsChoosing()) return kHandled;
  const std::shared_ptr<CReportIssueWindow> window = window_;
  const CObject rows = window->GetMainRows();
  const int row = FindIssueRow(rows, source);
  // This covers a source that is not among the rows, for which the row is kNoIssue, as well as a
  // row beyond the list.
  if (!FindIssue(catalogue_.issues, row)) return kHandled;

  CheckIssueRow(rows, row);
  // This comes before the change of state, because the sub view's caption and height depend on the
  // number of sub-issues that Choose passes on. The old sub choice is dropped, as its index
  // belonged to another main issue.
  Choose(row, kNoIssue);
  // Unless the host let in a close meanwhile.
  if (window == window_) window->SetReportIssueState(State::SubList);
  return kHandled;
}

int CReportIssue::OnSubIssueClicked(const IGraphObject* source, const IQMVar&) {
  game_.PlayClickSound();
  if (!IsChoosing()) return kHandled;
  const CObject rows = window_->GetSubRows();
  const int row = FindIssueRow(rows, source);
  IssueItem* main = FindIssue(catalogue_.issues, chosen_main_);
  // A sub row means nothing without a chosen main issue, so such a click ends here with only its
  // sound.
  if (!main || !FindIssue(main->items, row)) return kHandled;

  CheckIssueRow(rows, row);
  // The sub view is already up, so only the rows and the send button need renewing, not the state.
  Choose(chosen_main_, row);
  return kHandled;
}

}  // namespace vendrel

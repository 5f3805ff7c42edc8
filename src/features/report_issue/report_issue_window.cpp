// What the views of the window show. Their geometry is in layout.cpp.

#include "features/report_issue/report_issue_window.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "core/strings.h"
#include "core/web.h"
#include "features/report_issue/view_names.h"
#include "host/skin_values.h"

namespace vendrel {
namespace {

void SetAllVisible(const CObject& window, std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names) window.Find(name).SetVisible(visible);
}

/// Sets the object's text from the template in its property "text".
void FillTemplate(const CObject& object, std::string_view tag, std::string_view value) {
  object.SetText(ReplaceAll(object.GetProperty("text").GetString(), tag, value));
}

}  // namespace

// The measures are taken once and kept. window_object_ is declared ahead of them because Window()
// needs it for each one. The first main row's height stands for all rows, main and sub.
CReportIssueWindow::CReportIssueWindow(IHostOwner& game)
    : game_(game),
      window_object_(game, CObject(game, "window_reportissue").host()),
      margin_top_(Window().GetProperty("margin-top").GetInt()),
      margin_left_(Window().GetProperty("margin-left").GetInt()),
      margin_bottom_(Window().GetProperty("margin-bottom").GetInt()),
      width_(Window().GetSize().width),
      edit_height_(Find(kIssueDescriptionBox).GetSize().height),
      row_height_(GetMainRows().Child(0).GetSize().height) {}

CReportIssueWindow::~CReportIssueWindow() {
  ShowReportIssueView(false, State::Closed);
}

CObject CReportIssueWindow::GetMainRows() const {
  return Find(kMainIssuesView).Find("select");
}

CObject CReportIssueWindow::GetSubRows() const {
  return Find(kSubIssuesView).Find("select");
}

CObject CReportIssueWindow::GetDescriptionFrame() const {
  return Find(kSubIssuesView).Find("issuedesc_edit_view");
}

CObject CReportIssueWindow::GetDescriptionBox() const {
  return GetDescriptionFrame().Find(kIssueDescriptionBox);
}

bool CReportIssueWindow::ShowReportIssueView(bool show, State state, const IQMVar& params) {
  if (!show) {
    Window().SetVisible(false);
    SetReportIssueState(State::Closed);
    return true;
  }
  const bool was_visible = Window().IsVisible();
  // The state comes before the placing: it gives the window its size, which centring and clamping
  // use, and both placing methods do nothing while the state is Closed.
  SetReportIssueState(state);
  // A window that is already up only changes its view and is not placed anew.
  if (was_visible) return true;

  if (params.HasChild("pos")) {
    const Point centre = VarToPoint(params.FindChild("pos"));
    CentreWindowAt(centre.x, centre.y);
  } else {
    PlaceReportIssueWindow();
  }
  // Shown last, when its view, size and place are settled.
  Window().SetVisible(true);
  return true;
}

void CReportIssueWindow::SetReportIssueState(State state) {
  switch (state) {
    case State::Closed:
      break;
    case State::MainList:
      ShowMainList();
      break;
    case State::SubList:
      ShowSubList();
      break;
    case State::ThankYou:
      SetAllVisible(Window(), {kMainIssuesView, kSubIssuesView, kIssueSendView}, false);
      Find(kIssueThanksView).SetVisible(true);
      break;
    case State::SpamLimit:
      SetAllVisible(Window(), {kMainIssuesView, kSubIssuesView, kIssueSendView, kIssueThanksView}, false);
      Find(kSpamLimitView).SetVisible(true);
      break;
  }
  // The layout picks its measures by state_, so this has to be set before the call below. For
  // Closed the layout returns at once.
  state_ = state;
  ArrangeReportIssueWindow();
}

void CReportIssueWindow::ShowMainList() {
  UncheckIssueRows(GetMainRows());
  Find(kMainIssuesView).SetVisible(true);
  Find(kSubIssuesView).SetVisible(false);
  if (free_text_) {
    GetDescriptionFrame().SetVisible(false);
    // The default text tells the player the limit of the box: with a "maxlength" of 200,
    // "[number]" becomes 200. Setting it also discards whatever was typed before.
    const std::string max_length = Int64ToString(GetDescriptionBox().GetProperty("maxlength").GetInt());
    SetDescriptionText(
        ReplaceAll(GetDescriptionFrame().GetProperty("default_text").GetString(), "[number]", max_length));
  }
  Find(kIssueSendView).SetVisible(true);
  SetAllVisible(Window(), {kIssueThanksView, kSpamLimitView}, false);
}

void CReportIssueWindow::ShowSubList() {
  // A row checked under another main issue would otherwise still look chosen.
  UncheckIssueRows(GetSubRows());
  Find(kSubIssuesView).SetVisible(true);
  Find(kSubIssuesView).Find(kSubIssuesCaption).SetVisible(sub_count_ != 0);
  if (free_text_) GetDescriptionFrame().SetVisible(true);
  Find(kIssueSendView).SetVisible(true);
  SetAllVisible(Window(), {kIssueThanksView, kSpamLimitView}, false);
}

void CReportIssueWindow::SetDescriptionText(std::string_view text) {
  GetDescriptionBox().ExecuteScript("clearText();");
  if (text.empty()) return;
  // The text becomes part of a JavaScript string literal, so it has to be escaped, or a quote in
  // it would end the literal early.
  GetDescriptionBox().ExecuteScript("insertText(\"" + EscapeJsString(text) + "\"); setIsDescriptionText();");
}

void CReportIssueWindow::FillIssueLists(std::vector<IssueItem>& list, bool free_text, int sub, int main) {
  free_text_ = free_text;
  main_count_ = static_cast<int>(list.size());
  // The list may be cut here, so the lookup of the main issue comes afterwards: an index beyond
  // the skin's rows then finds nothing.
  FillIssueRows(list, GetMainRows());

  sub_count_ = 0;
  bool complete = false;
  if (IssueItem* issue = FindIssue(list, main)) {
    sub_count_ = static_cast<int>(issue->items.size());
    FillIssueRows(issue->items, GetSubRows());
    // A main issue without sub-issues is a complete choice by itself; one with them needs a valid
    // sub index. With 4 sub-issues, kNoIssue leaves sending disabled and 2 enables it. Without a
    // main issue the flag stays false.
    complete = issue->items.empty() || FindIssue(issue->items, sub);
    FillTemplate(Find(kSubIssuesView).Find(kSubIssuesCaption), "[issue]", issue->name);
  }
  Find(kIssueSendView).Find("reportissue_window_send").SetEnabled(complete);
}

void CReportIssueWindow::ShowSpamLimitCountdown(int remaining_ms) {
  constexpr int kMillisecondsPerSecond = 1000;
  // Rounds up, so that 0 appears only when the time is over: 1 and 1000 ms give 1 second, 1001
  // give 2. Negative values give 0.
  const int seconds = remaining_ms > 0 ? (remaining_ms - 1) / kMillisecondsPerSecond + 1 : 0;
  // Stores the new value and compares the old one in a single step. The initial -1 equals no
  // possible result, so the first call always writes.
  if (std::exchange(shown_seconds_, seconds) == seconds) return;
  FillTemplate(Find(kSpamLimitView).Find("spamlimit_text"), "[seconds]", Int64ToString(seconds));
}

void FillIssueRows(std::vector<IssueItem>& list, const CObject& rows) {
  // Without a container there is no row count to go by, and the list keeps its length.
  if (!rows) return;
  const int count = rows.GetChildCount();
  // Entries without a row are removed from the caller's list: 7 entries on 5 rows leave 5, so
  // every remaining index has a row.
  if (std::cmp_less(count, list.size())) list.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const CObject row = rows.Child(i);
    const IssueItem* issue = FindIssue(list, i);
    if (issue) row.SetText(issue->name);
    // Rows past the end of the list are hidden but keep their old text.
    row.SetVisible(issue != nullptr);
  }
}

int FindIssueRow(const CObject& rows, const IGraphObject* row) {
  for (int i = 0; i < rows.GetChildCount(); ++i) {
    // Compares the host objects themselves, so the names of the rows play no part.
    if (rows.Child(i).host() == row) return i;
  }
  return kNoIssue;
}

void CheckIssueRow(const CObject& rows, int index) {
  // Every row is set, not just the chosen one, which clears an earlier check. kNoIssue matches no
  // row and so clears them all.
  for (int i = 0; i < rows.GetChildCount(); ++i) rows.Child(i).SetChecked(i == index);
}

}  // namespace vendrel

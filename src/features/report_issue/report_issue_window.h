#pragma once

#include <string_view>
#include <vector>

#include "features/report_issue/issue_catalogue.h"
#include "host/object.h"

namespace vendrel {

/// The skin's "window_reportissue" while it is open: its views, and their layout. A missing skin object only leaves
/// out the step that needs it. Host thread only.
class CReportIssueWindow {
 public:
  enum class State { Closed, MainList, SubList, ThankYou, SpamLimit };

  /// Takes the measures of the skin. The owner must outlive the window.
  explicit CReportIssueWindow(IHostOwner& game);
  CReportIssueWindow(const CReportIssueWindow&) = delete;
  CReportIssueWindow& operator=(const CReportIssueWindow&) = delete;
  /// Hides the window, unless the module is closed.
  ~CReportIssueWindow();

  State state() const { return state_; }
  /// The containers whose children are the rows.
  CObject GetMainRows() const;
  CObject GetSubRows() const;

  /// Hides the window, or shows it in a state. One that was hidden is centred on the point "pos" of the parameters, or
  /// else goes to the skin's place for it. Always true.
  bool ShowReportIssueView(bool show, State state, const IQMVar& params = EmptyVar());
  /// Switches the view, and sizes the window for it.
  void SetReportIssueState(State state);
  /// Fills the main rows, and the sub rows of the chosen main issue, cutting the lists to the rows that the skin has.
  /// Sending is enabled when the choice is complete. An index out of range counts as kNoIssue.
  void FillIssueLists(std::vector<IssueItem>& list, bool free_text, int sub, int main);
  /// Writes the whole seconds that are left, when they have changed.
  void ShowSpamLimitCountdown(int remaining_ms);

 private:
  /// The window, or the first object of that name in it; empty once the module is closed.
  CObject Window() const { return CObject(game_, window_object_.get()); }
  CObject Find(const char* name) const { return Window().Find(name); }
  CObject GetDescriptionFrame() const;
  CObject GetDescriptionBox() const;

  void ShowMainList();
  void ShowSubList();
  void SetDescriptionText(std::string_view text);

  void ArrangeReportIssueWindow();
  /// Places the views of the state and returns where they end.
  int ArrangeViews();
  void CentreWindowAt(int x, int y);
  void PlaceReportIssueWindow();
  void KeepWindowOnScreen();
  /// The position, moved up if the window would overhang the bottom of the screen there.
  Point ClampToScreen(Point position) const;

  IHostOwner& game_;
  const CGraphObject window_object_;
  const int margin_top_;
  const int margin_left_;
  const int margin_bottom_;
  const int width_;
  const int edit_height_;
  const int row_height_;

  State state_ = State::Closed;
  int main_count_ = -1;
  int sub_count_ = -1;
  bool free_text_ = false;
  int shown_seconds_ = -1;
};

/// Names a row after each entry and hides the rest. The list is cut to the number of rows.
void FillIssueRows(std::vector<IssueItem>& list, const CObject& rows);
/// The index of a row in its container; kNoIssue when it is not there.
int FindIssueRow(const CObject& rows, const IGraphObject* row);
/// Checks that row and no other.
void CheckIssueRow(const CObject& rows, int index);
inline void UncheckIssueRows(const CObject& rows) {
  CheckIssueRow(rows, kNoIssue);
}

/// The number that starts at the first digit, whatever stands before it; -1 without a digit.
int ReadFirstNumber(std::string_view text);
/// "x,y" as a point. Without a comma both are the first number; the empty text is (0, 0).
Point ParsePointText(std::string_view text);

}  // namespace vendrel

// The size and the place of the report-an-issue window, in pixels.

#include <cstddef>

#include "core/scale_point.h"
#include "features/report_issue/report_issue_window.h"
#include "features/report_issue/view_names.h"

namespace vendrel {
namespace {

// What the skin leaves between and after the parts of a view.
constexpr int kMainRowsToSend = 55;
// Takes the place of kMainRowsToSend when the sub-issues' view stands between the main rows and
// the send button.
constexpr int kMainRowsToSubView = 45;
constexpr int kSubCaptionHeight = 30;
constexpr int kSpacing = 10;
constexpr int kDescriptionIndent = 2;
constexpr int kSendViewHeight = 110;
constexpr int kThanksViewHeight = 170;
constexpr int kSpamLimitViewHeight = 100;
constexpr int kScreenMargin = 30;

// The children of "bg".
constexpr int kTopPiece = 0;
constexpr int kMiddlePiece = 1;
constexpr int kBottomPiece = 2;

}  // namespace

// Adds up the heights from the top margin downwards. With a top margin of 10 and 4 main rows of
// 20, the main list puts the send view at 10 + 80 + 55 = 145 and returns 255.
int CReportIssueWindow::ArrangeViews() {
  if (state_ == State::ThankYou) return margin_top_ + kThanksViewHeight;
  if (state_ == State::SpamLimit) return margin_top_ + kSpamLimitViewHeight;

  int y = margin_top_ + main_count_ * row_height_;
  if (state_ == State::MainList) {
    y += kMainRowsToSend;
  } else {
    y += kMainRowsToSubView;
    Find(kSubIssuesView).SetPosition(margin_left_, y);
    // Without sub-issues the caption is hidden by ShowSubList, so it takes no height here either.
    const int sub_list_height = (sub_count_ != 0 ? kSubCaptionHeight : 0) + sub_count_ * row_height_;
    // The frame belongs to the sub-issues' view, so its place is given from there and leaves out
    // y.
    GetDescriptionFrame().SetPosition(kDescriptionIndent, sub_list_height);
    // Continuing the example with 3 sub rows and an edit box 60 high: y is 135, the sub list takes
    // 90, and the send view goes to 135 + 90 + 10 + 70 = 305.
    y += sub_list_height + kSpacing + (free_text_ ? edit_height_ + kSpacing : 0);
  }
  Find(kIssueSendView).SetPosition(margin_left_, y);
  return y + kSendViewHeight;
}

void CReportIssueWindow::ArrangeReportIssueWindow() {
  if (state_ == State::Closed) return;
  const int height = ArrangeViews() + margin_bottom_;

  const CObject background = Find("bg");
  const CObject bottom = background.Child(kBottomPiece);
  const int bottom_y = height - bottom.GetSize().height;
  // The top and bottom pieces keep their heights and the middle one fills the rest. For a height
  // of 445 with a top of 30 and a bottom of 20, the bottom starts at 425 and the middle is 395
  // high.
  background.Child(kMiddlePiece).SetSize(width_, bottom_y - background.Child(kTopPiece).GetSize().height);
  bottom.SetPosition(bottom.GetPosition().x, bottom_y);

  // The size has to be set before the check against the screen, which reads the window's height
  // back.
  Window().SetSize(width_, height);
  KeepWindowOnScreen();
}

void CReportIssueWindow::CentreWindowAt(int x, int y) {
  if (state_ == State::Closed) return;
  const Size size = Window().GetSize();
  const Point half = ScalePoint({size.width, size.height}, 0.5f);
  // A window of 400 by 300 centred at (500, 400) gets its corner at (300, 250).
  Window().SetPosition(x - half.x, y - half.y);
}

void CReportIssueWindow::PlaceReportIssueWindow() {
  const CObject window = Window();
  // Without "pos_full" the window stays where it is, in either screen mode.
  if (state_ == State::Closed || !window.GetProperties().HasChild("pos_full")) return;
  const char* place = game_.GetScreenMode() == ScreenMode::FullScreen ? "pos_full" : "pos_norm";
  window.SetPosition(ClampToScreen(ParsePointText(window.GetProperty(place).GetString())));
}

void CReportIssueWindow::KeepWindowOnScreen() {
  const Point position = Window().GetPosition();
  const Point clamped = ClampToScreen(position);
  if (clamped.y != position.y) Window().SetPosition(clamped);
}

Point CReportIssueWindow::ClampToScreen(Point position) const {
  const int lowest = CObject(game_, kRootName).GetSize().height - Window().GetSize().height;
  // For a root 768 high and a window of 700 the lowest fitting y is 68. A y of 100 becomes 38,
  // which leaves the margin below the window, while a y of 60 is kept.
  return {position.x, position.y > lowest ? lowest - kScreenMargin : position.y};
}

int ReadFirstNumber(std::string_view text) {
  // A minus sign is skipped like any other text, so "-5" reads as 5.
  const std::size_t digit = text.find_first_of("0123456789");
  return digit == std::string_view::npos ? -1 : StringToInt(text.substr(digit));
}

Point ParsePointText(std::string_view text) {
  if (text.empty()) return {};
  const std::size_t comma = text.find(',');
  return {ReadFirstNumber(text), ReadFirstNumber(comma == std::string_view::npos ? text : text.substr(comma + 1))};
}

}  // namespace vendrel

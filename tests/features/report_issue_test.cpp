// The module never makes this feature, so these tests give the hub game one.

#include "features/report_issue/report_issue.h"

#include <gtest/gtest.h>

#include "features/report_issue/report_issue_window.h"
#include "features/report_issue/spam_limit.h"
#include "game/hub/hub_state.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

// Gives a running hub game a report feature whose spam limit is set by hand, sends it catalogues
// of issues as packets and opens its window through the game menu. The feature owns the limit and
// the fixture keeps a plain pointer to it, so a test can change the limit between two ticks and
// see the window follow on the next. Most checks compare the places, sizes and texts of the
// window's objects. The last tests use the window class and the two parsers directly.
struct ManualSpamLimit final : CSpamLimit {
  bool IsActive() override { return active; }
  bool IsLifted() override { return lifted; }
  // The time stands still until a test moves it, so ticks do not change the rest of the wait,
  // which comes from the base's start and duration_ms.
  EngineTime GetTime() override { return now; }

  bool active = false;
  bool lifted = false;
  EngineTime now = 0;
};

class ReportIssueTest : public HubGameFixture {
 protected:
  void SetUp() override {
    Play("include common.setup\ninclude notices/report_issue.setup\nstart");
    auto limit = std::make_unique<ManualSpamLimit>();
    // The pointer has to be taken before the move, which empties the unique_ptr. It is good only
    // as long as the feature lives.
    limit_ = limit.get();
    game_->state().features.report_issue = std::make_unique<CReportIssue>(*game_, std::move(limit));
  }

  // Backticks enclose the JSON because it is full of double quotes itself.
  void SendCatalogue(const std::string& json) { Play("packet 30192 0 `" + json + "`\ntick"); }
  // Only Sound has issues below it, so choosing it opens the second list, while Lag and Other can
  // be sent at once.
  void SendUsualCatalogue() {
    SendCatalogue(R"({"freeText": true, "items": [{"name": "Sound", "items": [{"name": "Mute"}, {"name": "Loud"}]},)"
                  R"({"name": "Lag"}, {"name": "Other"}]})");
  }
  void Open() { Game().OnGameMenuAction(nullptr, CQMVar("reportissue")); }

  ManualSpamLimit* limit_ = nullptr;
};

TEST_F(ReportIssueTest, ThePlayerNarrowsTheProblemDownAndIsNotThankedForNothing) {
  SendUsualCatalogue();
  EXPECT_TRUE(game_->packets.empty());
  Open();
  // Choosing Sound moves the send view from 167 to 315, and the window grows by the same 148 from
  // 297 to 445 without changing its place. Sending is enabled by an issue with nothing below it or
  // by the choice of a sub-issue. Here it leads to no call to the hub, and so no thanks are shown.
  Play(R"x(
      expect reportissue_issuedesc_editbox.ExecuteScript("clearText();")
             reportissue_issuedesc_editbox.ExecuteScript(`insertText("Up to \"250\" letters"); setIsDescriptionText();`)
      expect-state window_reportissue {"visible": true, "size": [301, 297], "pos": [249, 151]}
      expect-state send_view {"pos": [8, 167]}
      expect-state bg_middle {"size": [301, 237]}
      expect-state bg_bottom {"pos": [1, 267]}
      expect-hidden subissues_view thankyou_view spamlimit_view
      expect-disabled reportissue_window_send

      click reportissue_mainissue_b
      expect-enabled reportissue_window_send
      expect-hidden txt_specific_issue reportissue_subissue_a

      click reportissue_mainissue_a
      expect-state reportissue_mainissue_b {"checked": false}
      expect-text txt_specific_issue "Sound: which Sound?"
      expect-text reportissue_subissue_b Loud
      expect-state subissues_view {"visible": true, "pos": [8, 157]}
      expect-state issuedesc_edit_view {"visible": true, "pos": [2, 78]}
      expect-state send_view {"pos": [8, 315]}
      expect-state window_reportissue {"size": [301, 445], "pos": [249, 151]}
      expect-disabled reportissue_window_send

      click reportissue_subissue_b
      expect-enabled reportissue_window_send
      click reportissue_window_send
      expect-no hub....
      expect-hidden thankyou_view
  )x");
  Open();
  // The window is still open after the sending, so opening it again must not touch it.
  Play("expect-no window_reportissue....\nclick reportissue_window_cancel\nexpect-hidden window_reportissue");
  Open();
  // A window that was closed and opened again has forgotten the choice, so sending is disabled
  // once more.
  Play("expect-disabled reportissue_window_send\nclick reportissue_window_close\nexpect-hidden window_reportissue");
}

TEST_F(ReportIssueTest, ANewCatalogueForgetsTheChoiceAndIsCutToTheRows) {
  SendUsualCatalogue();
  Open();
  Play("click reportissue_mainissue_a\nclick reportissue_subissue_a");
  // Five issues arrive for the three rows a, b and c, while a choice from the old catalogue is
  // still set.
  SendCatalogue(R"({"items": [{"name": "A", "items": [{"name": "a"}]}, {}, {"name": "C"}, {}, {}]})");
  // The open window keeps its send view at 215 until it is opened anew and returns to 167. With no
  // main issue chosen, a click on a sub-issue does not enable sending.
  Play(R"(
      expect-state reportissue_mainissue_a {"checked": false, "text": "A"}
      expect-state send_view {"pos": [8, 215]}
      click reportissue_subissue_a
      expect-disabled reportissue_window_send
      click reportissue_window_close
  )");
  Open();
  Play(R"(expect-state send_view {"pos": [8, 167]})");
  // Broken JSON leaves no issues, so the rows are hidden and a click on the third has no effect.
  SendCatalogue("{broken");
  Play("click reportissue_mainissue_c\nexpect-hidden reportissue_mainissue_a subissues_view");
}

TEST_F(ReportIssueTest, TheWindowFollowsTheSpamLimit) {
  limit_->active = true;
  Open();
  Play(R"(
      expect-state window_reportissue {"visible": true, "size": [301, 160], "pos": [100, 410]}
      expect-hidden mainissues_view send_view
      tick
      expect-text spamlimit_text "Wait 0 s"
  )");
  // The start lies 256 below 2^32, so an end 1001 later is past the 32-bit range, and the rest
  // must be worked out across the wrap.
  limit_->start = limit_->now = 0xFFFFFF00;
  limit_->duration_ms = 1001;
  // 1001 ms are rounded up to 2 s, and one ms later exactly 1000 are left, which is 1 s. Three
  // ticks with the same rest write the text only once.
  Play("tick 3\nexpect-count 1 spamlimit_text.SetText(\"Wait 2 s\")");
  ++limit_->now;
  Play("tick\nexpect-text spamlimit_text \"Wait 1 s\"");

  SendUsualCatalogue();
  // Lifting the limit while it is active opens the form on the next tick, not at once.
  limit_->lifted = true;
  Play(R"(
      expect-visible spamlimit_view
      tick
      expect-hidden spamlimit_view
      expect-text reportissue_mainissue_b Lag
      click reportissue_mainissue_b
  )");
  limit_->lifted = false;
  Play("tick\nexpect-visible spamlimit_view");
  // The way back from the limit's view drops the earlier choice of Lag, so sending is disabled.
  limit_->active = false;
  Play("tick\nexpect-visible mainissues_view\nexpect-disabled reportissue_window_send");
}

TEST_F(ReportIssueTest, MissingObjectsOnlyLeaveOutTheirSteps) {
  SendUsualCatalogue();
  // The objects are not put back, so each pass runs with those of the earlier passes missing as
  // well.
  for (const char* missing :
       {"bg_bottom", "bg", "reportissue_issuedesc_editbox", "subissues_view", "mainissues_view"}) {
    Play(std::string("remove ") + missing);
    Open();
    Play("expect-visible window_reportissue\nclick reportissue_window_close");
  }
  // With no window there is nothing to compare; opening and the turn after it just have to get
  // through.
  Play("remove window_reportissue");
  Open();
  Play("tick");
}

TEST_F(ReportIssueTest, AClosedModuleLeavesTheWindowAlone) {
  Open();
  Play("leave-to lobby\nrelease\nexpect-no window_reportissue....");
}

TEST_F(ReportIssueTest, TheThanksViewHasItsOwnHeightAndFullScreenItsOwnPlace) {
  // Full screen puts the window at 7, 9 instead of the middle.
  Game().ToggleScreenMode();
  CReportIssueWindow window(*game_);
  window.ShowReportIssueView(true, CReportIssueWindow::State::ThankYou);
  Play(R"(
      expect-state window_reportissue {"size": [301, 230], "pos": [7, 9]}
      expect-visible thankyou_view
      expect-hidden mainissues_view subissues_view send_view
  )");
}

TEST(IssueCatalogueTest, WrongKindsReadAsDefaults) {
  IssueCatalogue catalogue;
  // An entry of the wrong kind still counts as an issue, with default values: 7 is the second of
  // three. The code "5" is text and reads as 0, the name 6 reads as empty, and an object in place
  // of a list gives no items.
  ParseIssueCatalogue(R"({"freeText": true, "items": [{"code": 4, "name": "A", "items": [{"code": "5", "name": 6}]},
                                                     7, {"name": [], "items": {"a": {}}}]})",
                      catalogue);
  // Empty text leaves the catalogue as it was, so the three issues are still there.
  ParseIssueCatalogue("", catalogue);
  ASSERT_EQ(catalogue.issues.size(), 3u);
  EXPECT_EQ(catalogue.issues[0].code, 4);
  ASSERT_EQ(catalogue.issues[0].items.size(), 1u);
  EXPECT_EQ(catalogue.issues[0].items[0].code, 0);
  EXPECT_EQ(catalogue.issues[0].items[0].name, "");
  EXPECT_TRUE(catalogue.issues[2].items.empty());

  // A bare number is valid JSON but no object: it clears the issues and leaves free_text alone.
  ParseIssueCatalogue("7", catalogue);
  EXPECT_TRUE(catalogue.issues.empty());
  EXPECT_TRUE(catalogue.free_text);
  // The text "true" is not the boolean and reads as false.
  ParseIssueCatalogue(R"({"freeText": "true"})", catalogue);
  EXPECT_FALSE(catalogue.free_text);
}

TEST(IssueWindowPlaceTest, PointsAreReadLeniently) {
  // A single number serves for both coordinates. A minus sign is passed over, so x-5;y,7 gives 5
  // and 7. Empty text gives 0, 0, but text without digits gives -1, -1.
  const std::pair<const char*, Point> cases[] = {
      {"10,20", {10, 20}}, {"12", {12, 12}}, {"x-5;y,7", {5, 7}}, {"", {0, 0}}, {"abc", {-1, -1}}};
  for (const auto& [text, point] : cases) EXPECT_EQ(ParsePointText(text), point) << text;
}

}  // namespace
}  // namespace vendrel

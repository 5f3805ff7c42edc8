// The notification queue and the reality check, where a test needs to call them or to be inside a round. The rest is in
// sandbox/scenarios/notices/.

#include <gtest/gtest.h>

#include "comm/openapi/platform.h"
#include "features/notifications/notifications.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

class NotificationsTest : public HubGameFixture {
 protected:
  void SetUp() override { Play("include notices/notices.setup\nstart"); }
  CNotifications& Queue() { return Game().GetNotifications(); }
};

// An empty result means the notification was dropped, otherwise it is the record's number. A
// textless record takes no number, but a refused duplicate does: "One" gets 0, its repeat uses up
// 1, and the same text with another type gets 2. The next repeat uses up 3, hence the final 4.
TEST_F(NotificationsTest, DropsWhatCannotBeShownAndDuplicates) {
  EXPECT_EQ(Queue().AddNotification("", "fsb"), "");
  EXPECT_EQ(Queue().AddNotification("One", ""), "0");
  EXPECT_EQ(Queue().AddNotification("One", ""), "");
  EXPECT_EQ(Queue().AddNotification("One", "other"), "2");
  Play("tick");
  EXPECT_EQ(Queue().AddNotification("One", ""), "");
  // A text counts as a duplicate until its notification has been closed and a tick has passed.
  Play("click button_notification_close\ntick");
  EXPECT_EQ(Queue().AddNotification("One", ""), "4");
  Play("remove window_tutorial");
  EXPECT_EQ(Queue().AddNotification("Text", "tutorial"), "");
}

// The fade covers one timeline unit at speed 2, so it takes 500 ms, and the close timer starts
// after it. The fsb record takes its text and its 3000 ms from the settings for that type, while
// "Plain" falls back to the general 1000 ms.
TEST_F(NotificationsTest, TimeOutRunsFromTheEndOfTheFadeAndComesFromTheOptions) {
  Play("setting txt_fsb_notification Spins window_notification_fsb_timeout 3000 window_notification_timeout 1000");
  Queue().AddNotification("", "fsb");
  Queue().AddNotification("Plain", "", "off");
  // An explicit timeout of 0 keeps the notification up: it is still visible after the 10000 ms
  // wait below.
  Queue().AddNotification("Stays", "", "", "", 0);
  Play(R"(
      tick
      expect window_notification.SetTimeline(0, 1, 2)
      expect-no button_notification_close.SetTimer(...)
      expect-text text_notification Spins
      expect-visible icon_free_spins button_notification_dontshow
      wait 500
      expect button_notification_close.SetTimer(3000)
      event button_notification_close 275
      expect-nothing
      wait 3400
      expect window_notification.SetTimeline(1, 2, 2)
      expect-text text_notification Spins
      wait 700
      expect-text text_notification Plain
      expect-hidden icon_free_spins button_notification_dontshow
      expect button_notification_close.SetTimer(1000)
      wait 10000
      expect-text text_notification Stays
      expect-visible window_notification
  )");
}

// After 125 ms at speed 2 the fade-in stands at 0.25. Removal jumps to the mirrored point of the
// fade-out, 2 - 0.25 = 1.75, so the window does not flash to full strength first. The queued "Two"
// goes as well, and a click during the fade-out does nothing.
TEST_F(NotificationsTest, RemovalTurnsTheFadeBackAndSparesOtherTypes) {
  Queue().AddNotification("One", "fsb");
  Queue().AddNotification("Two", "fsb");
  Queue().AddNotification("Three", "other");
  Play("tick\nwait 125");
  Queue().RemoveNotifications("type", "fsb");
  Play(R"(
      expect window_notification.SetTime(1.75)
      click button_notification_close
      expect-nothing
      wait 300
      expect-text text_notification Three
      click button_notification_close
      expect window_notification.SetTime(2)
  )");
}

TEST_F(NotificationsTest, EachOptionStoresTheChoiceInItsOwnPlace) {
  const std::string setting = "expect-setting NotificationWindow::GetDoNotShowVar ";
  const struct {
    const char *type, *option, *group;
    // The script step that checks the stored choice; empty when the option stores nothing.
    std::string stored;
  } cases[] = {
      {"fsb", "global", "", setting + R"({"global": {"groups": {"fsb": 1}}})"},
      {"", "global", "g", setting + R"({"global": {"texts": {"Hello": 1}}})"},
      {"tip", "module", "g", setting + R"({"modules": {"bj": {"groups": {"g": 1}}}})"},
      {"tip", "reg_global", "", R"(expect-registry ROOT {"notification_tip_donotshow": 1})"},
      {"fsb", "", "", R"(expect-registry ROOT {"bj": {"notification_fsb_donotshow": 1}})"},
      {"", "reg_module", "", R"(expect-registry ROOT {"bj": {"notification_donotshow": 1}})"},
      {"tip", "unknown", "", ""},
  };
  // The rows share one game, so the first add in each row also proves that choices stored by
  // earlier rows do not block it. The second add must be refused exactly when something was
  // stored.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.type);
    EXPECT_NE(Queue().AddNotification("Hello", c.type, c.option, c.group), "");
    Play("tick\nclick button_notification_dontshow\nclick button_notification_close\ntick\n" + c.stored);
    EXPECT_EQ(Queue().AddNotification("Hello", c.type, c.option, c.group).empty(), !c.stored.empty());
  }
}

// "Two" was accepted before the choice was made, so the queue has to check stored choices again
// when a record's turn comes. The null stands for no entry: "other" is unaffected.
TEST_F(NotificationsTest, AWaitingRecordObeysAChoiceMadeMeanwhile) {
  Queue().AddNotification("One", "tip");
  Queue().AddNotification("Two", "tip");
  Queue().AddNotification("Three", "other");
  Play(R"(
      tick
      click button_notification_dontshow
      click button_notification_close
      tick
      expect-no text_notification.SetText("Two")
      expect-text text_notification Three
      expect-registry ROOT {"bj": {"notification_tip_donotshow": 1, "notification_other_donotshow": null}}
  )");
}

TEST_F(NotificationsTest, JackpotWinsOfOthersAreShownAsPlainText) {
  const auto announce = [this](const std::string& id) {
    Play(
        R"(notify PlayerDialogSubscribeRequest {"_type": "com.qm.casino.platform.playermessage.PlayerDialogNotification",)"
        R"("messageId": ")" +
        id +
        R"(", "message": "<b> won"})"
        "\ntick 2");
  };
  // The subscription has to be made before the first announcement, because announce delivers its
  // message as a notification to that request.
  Play("connection platform");
  Game().GetPlatform().SubscribePlayerDialogs();
  announce("jp_win_notification");
  Play("expect-hidden window_notification");
  // This id is shown without the progressive flag, unlike jp_win_notification. The wait covers 500
  // ms of fade-in, the 5000 ms timer and 500 ms of fade-out, 6000 ms in all.
  announce("ulq_jp_won_someone");
  Play(R"(
      expect-text text_notification "&lt;b&gt; won"
      expect-hidden button_notification_dontshow
      wait 6100
      expect button_notification_close.SetTimer(5000)
      expect-hidden window_notification
  )");
  // With the flag set, the id that was ignored above is now shown.
  Game().GetSharedData().SetBool("flagGameIsProgressive", true);
  announce("jp_win_notification");
  Play("expect-visible window_notification");
}

using RealityCheckTest = HubGameFixture;

// 7500000 ms is 125 minutes, so two full hours pass inside the round, yet one reminder follows.
// Hours are rounded down to 2, while minutes give the whole time and not the remainder.
// Placeholders match in either case, and an unknown one stays as written.
TEST_F(RealityCheckTest, ALongRoundGivesOneReminderAtItsEnd) {
  Play(R"(
      params {"gamemode": 2}
      add ROOT {"name": "window_realitycheck", "visible": false, "children": [{"name": "window_realitycheck_message",
          "kind": "text", "text": "[TIMEOUT_HOUR]/[timeout_hour] h, [timeout_minutes] min, [other]"}]}
      start
  )");
  Game().idle = false;
  Play("jump 7500000\ntick\nexpect-hidden window_realitycheck");
  Game().idle = true;
  // Another 3300000 ms is 55 minutes, which brings the total to 180. The next reminder therefore
  // follows the full hours played and does not wait 60 minutes from the late one.
  Play(R"(
      tick 3
      expect-count 1 window_realitycheck.SetVisible(true)
      expect-text window_realitycheck_message "2/2 h, 125 min, [other]"
      jump 3300000
      tick
      expect-text window_realitycheck_message "3/3 h, 180 min, [other]"
  )");
}

}  // namespace
}  // namespace vendrel

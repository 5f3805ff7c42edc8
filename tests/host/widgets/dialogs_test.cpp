/*
 * Checks the strict JSON reader, the message box, the popup window and the browser widget against
 * a sandbox host. Each fixture builds a small skin as JSON, raises events or page commands on its
 * objects, and compares what is visible and what the host's transcript recorded. Take removes the
 * lines it returns, so each check sees only what came after the last one, and the order of the
 * checks matters. The message box tests share a queue across their steps, so most begin a case by
 * replacing whatever the previous one left up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/smart_message_box.h"
#include "host/strict_json.h"
#include "host/widgets/popup_window.h"
#include "sandbox/host/browser.h"
#include "tests/support/widget_fixture.h"

namespace vendrel {
namespace {

// Builds what a page sends: the command's name and its parameters, which stay an empty value if
// the page gave none.
CQMVar Command(const char* name, CQMVar params = {}) {
  return VarMap({{"command", name}, {"params", std::move(params)}});
}

TEST(StrictJson, RefusesWhatIsNoDocumentAndReadsWrongKindsAsMissing) {
  // In turn: nothing at all, a bare number, a comment, a document that breaks off, and 5000 open
  // brackets, which a reader must refuse without exhausting its stack.
  for (const std::string& text :
       {std::string(), std::string("7"), std::string("/* c */ {}"), std::string("{\"a\":"), std::string(5000, '[')}) {
    EXPECT_FALSE(ParseStrictJson(text)) << text.substr(0, 20);
  }
  const auto document = ParseStrictJson(R"({"list": [7, "7", true, 1e30, {"a": 1}]})");
  ASSERT_TRUE(document);
  std::string read;
  for (const Json::Value& entry : JsonArray(JsonMember(*document, "list"))) {
    // Each entry adds its integer, its text, y or n, and its member "a" plus its array size. The
    // string "7" gives 0, 7, n, 0 and so "07n0", while 1e30 fits no int and reads as 0.
    read += std::to_string(JsonInt(entry)) + JsonText(entry) + (JsonBool(entry) ? "y" : "n") +
            std::to_string(JsonInt(JsonMember(entry, "a")) + JsonArray(entry).size()) + " ";
  }
  EXPECT_EQ(read, "7n0 07n0 0y0 0n0 0n1 ");
}

// Names without their "window_messagebox_" prefix. VisibleButtons reports in this order, so the
// expected lists must follow it too.
constexpr const char* kButtons[] = {"behind_seat_checkbox",
                                    "yes",
                                    "no",
                                    "ok",
                                    "ok_condition",
                                    "okclose",
                                    "close",
                                    "cancel",
                                    "accept",
                                    "decline",
                                    "confirmation_approve",
                                    "confirmation_decline",
                                    "confirmation_close",
                                    "confirmation_reset",
                                    "confirmation_stopgaming",
                                    "exit_close",
                                    "generic_button_left",
                                    "generic_button_right"};

// Holds a message box whose window has all the buttons of kButtons, a page, an icon and one extra
// object, and records every close that the box reports. The window is 300 by 100 and each button
// 100 by 20, which the position checks rely on.
class MessageBoxTest : public WidgetFixture {
 protected:
  MessageBoxTest() { StartBox(); }

  // Loads the skin afresh. The properties are pasted after the component-type, so they must start
  // with a comma. Closes recorded earlier stay in closed_.
  void StartBox(const std::string& properties = "") {
    std::string buttons;
    for (const char* name : kButtons) {
      // The comma after every button is sound only because messagebox_browser always follows them.
      buttons += R"({"kind": "check", "pos": [0, 70], "size": [100, 20], "name": "window_messagebox_)" +
                 std::string(name) + "\"},";
    }
    Start(R"({"name": "ROOT", "kind": "window", "size": [1024, 768],
      "host": {"settings": {"txt_yes": "Yes", "txt_no": "No", "messagetypes_default": "info"}}, "children": [
      {"name": "window_messagebox", "kind": "window", "visible": 0, "size": [300, 100],
       "properties": {"component-type": "messagebox")" +
          properties + R"(}, "children": [)" + buttons + R"(
        {"name": "messagebox_browser", "kind": "browser"}, {"name": "dialog_icon", "kind": "bitmap"},
        {"name": "extra", "visible": 0}]},
      {"name": "elsewhere", "children": [{"name": "window_messagebox_ok"}]}]})");
    owner().on_event = [this](IGraphObject*, Event event, const IQMVar& param) {
      if (event != Event::MessageBoxClosed) return kNotHandled;
      closed_.emplace_back(param);
      // The handler is taken out before it runs, so it runs once even if it causes another close.
      if (on_closed_) std::exchange(on_closed_, nullptr)();
      return kHandled;
    };
  }

  ISmartMessageBox& Box() { return *Handle("window_messagebox").GetMessageBoxObject(); }
  sandbox::Object& Window() { return Raw("window_messagebox"); }
  // The path is needed because "elsewhere" holds a button with the same name as the box's ok
  // button.
  sandbox::Object& Button(const std::string& name) { return Raw("window_messagebox/window_messagebox_" + name); }
  int Page(const char* command) { return Raw("messagebox_browser").Raise(Event::PageCommand, Command(command)); }

  bool Post(const std::string& text, const IQMVar& params = EmptyVar(), bool with_condition = false) {
    // The type comes from the parameters, and a message without one is of type 0.
    Box().Enqueue({text, with_condition, "", false, params, params.FindChild("type").GetInt()});
    // True means that this call took up a message from the queue. It is false while another
    // message is up, and true under suspension although nothing can be seen yet.
    return Box().Show();
  }
  /// Posts in place of the message that is up.
  void Replace(const std::string& text, const IQMVar& params, bool with_condition = false) {
    // Clearing first matters, since a message still up would make Post queue the new one and
    // return false. The transcript is emptied too, so that later checks see only the new message.
    Box().ClearQueue();
    transcript().Clear();
    ASSERT_TRUE(Post(text, params, with_condition));
  }
  /// What the game does when it takes the shown message down.
  void TakeDown() {
    // Hides the window behind the box's back, so the box must be told to forget the message before
    // Show can bring up the next.
    Window().attributes().visible = false;
    Box().ForgetShown();
    Box().Show();
  }

  std::string Shown() {
    // The text is read from the window's properties, where the box puts the message it shows. A
    // dash means that the window is hidden.
    return Window().attributes().visible ? Window().properties().FindChild("text").GetString() : "-";
  }
  Lines VisibleButtons() {
    Lines names;
    for (const char* name : kButtons) {
      // Looks at each button's own flag, so the answer does not depend on whether the window
      // itself is visible.
      if (Button(name).attributes().visible) names.emplace_back(name);
    }
    return names;
  }
  std::string LastClose(const char* member) {
    return closed_.empty() ? "-" : VarToString(closed_.back().FindChild(member));
  }

  // The parameters of each MessageBoxClosed event, oldest first.
  std::vector<CQMVar> closed_;
  // Runs inside the next close event and then no more.
  std::function<void()> on_closed_;
};

TEST_F(MessageBoxTest, ShowsMessagesOneAtATime) {
  // An empty queue has nothing to show.
  EXPECT_FALSE(Box().Show());
  EXPECT_TRUE(Post("first", Json(R"({"id": 1})")));
  EXPECT_TRUE(transcript().Has("ROOT.RequestAttention(2)"));
  EXPECT_FALSE(Post("second"));
  // A button of the right name outside the box's window must not close the message, and neither
  // must ok_condition on a message that has no condition.
  EXPECT_EQ(Raw("elsewhere/window_messagebox_ok").Click(), kNotHandled);
  EXPECT_EQ(Button("ok_condition").Click(), kNotHandled);
  EXPECT_EQ(Shown(), "first");

  EXPECT_EQ(Button("ok").Click(), kHandled);
  EXPECT_EQ(Shown(), "second");
  ASSERT_EQ(closed_.size(), 1u);
  // The close event returns the message's own parameters, here the id, together with the window's
  // text and component-type.
  EXPECT_EQ(
      closed_[0].FindChild("param").Compare(Json(R"({"id": 1, "text": "first", "component-type": "messagebox"})")), 0);
  // One sound for each message shown and one for the click between them. Queueing "second" made no
  // sound of its own.
  EXPECT_EQ(Take("game.PlaySound..."),
            (Lines{R"(game.PlaySound("message"))", R"(game.PlaySound("button"))", R"(game.PlaySound("message"))"}));

  EXPECT_EQ(Window().Raise(Event::Close), kHandled);
  EXPECT_EQ(LastClose("closeaction"), "messagebox");
  EXPECT_EQ(Shown(), "-");
  EXPECT_TRUE(transcript().Has(R"(messagebox_browser.ExecuteScript(...setText("");...)"));
}

TEST_F(MessageBoxTest, ChoosesTheIcon) {
  const struct {
    // A one-letter mark with text after it beats messageicon and is cut out of the text. At the
    // very end, or after other braces, it is ordinary text, and the icon comes from messageicon or
    // from the setting messagetypes_default. With nomessageicon the mark is still cut out, so
    // "a{E}b" shows "ab".
    std::string text, params, icon, shown;
  } cases[] = {
      {"{E}Oops", R"({"messageicon": "star"})", "E", "Oops"},
      {"Oops{E}", R"({"messageicon": "star"})", "star", "Oops{E}"},
      {"{ab} {E}x", "{}", "info", "{ab} {E}x"},
      {"a{E}b", R"({"nomessageicon": 1})", "noicon", "ab"},
  };
  for (const auto& c : cases) {
    Replace(c.text, Json(c.params));
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(State("dialog_icon", "bitmap"), "\"dialog_icon_" + c.icon + "\"");
    // The page gets the chosen icon in braces before the text, even when the text carried no mark.
    EXPECT_TRUE(transcript().Has("...setText(\"{" + c.icon + "}" + c.shown + "\")...")) << c.text;
  }
}

TEST_F(MessageBoxTest, ShowsTheButtonsOfEachTypeAndReportsTheirWords) {
  const struct {
    const char* params;
    Lines buttons;
    const char* word;  // Of the last of them.
    const char* positive;
  } cases[] = {
      {"{}", {"ok"}, "ok", "1"},
      {R"({"type": 1})", {"yes", "no"}, "no", "0"},
      {R"({"type": 1, "donotshowagain": 1})", {"behind_seat_checkbox", "yes", "no"}, "no", "0"},
      {R"({"type": 2})", {"okclose", "close"}, "close", "0"},
      {R"({"type": 3})", {"accept", "decline"}, "decline", "0"},
      {R"({"type": 4})", {"okclose", "cancel"}, "cancel", "0"},
      {R"({"type": 6, "input_buttons": ["input_approve"]})", {"confirmation_approve"}, "approve", "0"},
      {R"({"type": 6, "input_buttons": ["input_stopgaming", "input_reset", "input_close"], "closable": 1})",
       {"confirmation_close", "confirmation_reset", "confirmation_stopgaming", "exit_close"},
       "close",
       "0"},
      {R"({"type": 7})", {"generic_button_left", "generic_button_right"}, "right", "0"},
  };
  // Stays checked through all the cases, yet donotshow is "1" only in the case whose message shows
  // the box to tick.
  Handle("window_messagebox_behind_seat_checkbox").SetChecked(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    Post("text", Json(c.params));
    EXPECT_EQ(VisibleButtons(), c.buttons);
    Button(c.buttons.back()).Click();
    EXPECT_EQ(LastClose("closeaction"), c.word);
    EXPECT_EQ(LastClose("closeaction_positive"), c.positive);
    EXPECT_EQ(LastClose("donotshow"), c.buttons[0] == "behind_seat_checkbox" ? "1" : "0");
  }
  for (const char* name : {"yes", "okclose", "accept", "generic_button_left"}) {
    // A plain message shows only ok, but the box answers these buttons on it as well, so one
    // message is enough to read what each of them reports.
    Post("text");
    Button(name).Click();
    EXPECT_EQ(LastClose("closeaction_positive"), "1") << name;
  }

  // Type 5 shows the objects named by obj0 and obj1 in place of buttons, and a name that does not
  // exist is passed over.
  Replace("text", Json(R"({"type": 5, "obj0": "missing", "obj1": "extra"})"));
  EXPECT_EQ(VisibleButtons(), Lines{});
  EXPECT_TRUE(Raw("extra").attributes().visible);
  Replace("text", EmptyVar(), /*with_condition=*/true);
  EXPECT_EQ(VisibleButtons(), Lines{"ok_condition"});
  // The next message must hide again what a type 5 message brought up.
  EXPECT_FALSE(Raw("extra").attributes().visible);
}

TEST_F(MessageBoxTest, CentresTheRowOfConfirmationButtons) {
  Post("text", Json(R"({"type": 6, "input_buttons": ["input_decline", "input_other", "input_approve"]})"));
  // The unknown input_other takes no room. Two buttons of 100 with a gap of 5 make 205, which
  // leaves (300 - 205) / 2 = 47 on the left, and the second starts at 47 + 105 = 152. The order is
  // that of input_buttons, not of kButtons.
  EXPECT_EQ(Button("confirmation_decline").attributes().position, (Point{47, 70}));
  EXPECT_EQ(Button("confirmation_approve").attributes().position, (Point{152, 70}));
}

TEST_F(MessageBoxTest, LabelsTheGenericButtonsFromWhatIsUsableInTheirJson) {
  // The label of a generic button is its fourth child, and the first child of its fifth takes the
  // same text. The empty objects only fill the places before them.
  host().skin().Add("window_messagebox_generic_button_left",
                    R"({"children": [{}, {}, {}, {"name": "left"}, {"children": [{"name": "left_again"}]}]})");
  host().skin().Add("window_messagebox_generic_button_right", R"({"children": [{}, {}, {}, {"name": "right"}]})");
  const struct {
    std::string json, left, right;
  } cases[] = {
      {R"({"button_left": {"text": "Play"}})", "Play", "No"},
      {R"({"button_left": {"text": ""}, "button_right": {"text": "Stop"}})", "Yes", "Stop"},
      {R"({"button_left": "Play", "button_right": {"text": ["Stop"]}})", "Yes", "No"},
      {R"([{"text": "Play"}])", "Yes", "No"},
      {"no JSON", "Yes", "No"},
  };
  for (const auto& c : cases) {
    // The specification travels as a string of JSON inside the parameters, so it can be unreadable
    // while the message itself is fine.
    Replace("text", VarMap({{"type", 7}, {"generic_spec_json", c.json}}));
    EXPECT_EQ((Lines{Handle("left").GetText(), Handle("left_again").GetText(), Handle("right").GetText()}),
              (Lines{c.left, c.left, c.right}));
  }
}

TEST_F(MessageBoxTest, ReportsDisplaysAndBonusClicks) {
  // A gs_dialog_id makes the message a bonus message, and only that kind reports its click.
  // Otherwise err_code goes before messageId as the reported name, and with neither of them just
  // the game's own notice remains, whose last argument is the type.
  const std::pair<const char*, Lines> cases[] = {
      {R"({"gs_dialog_id": "d", "err_code": 5, "messageId": "m1"})",
       {R"(game.TrackEvent(1, "Bonus Messages", "Display", "d", 0))",
        R"(game.OnDialogShown("window_messagebox", "m1", 0))",
        R"(game.TrackEvent(1, "Bonus Messages", "Click", "m1/ok", 0))"}},
      {R"({"err_code": 5, "messageId": "m1"})",
       {R"(game.TrackEvent(1, "Player Messages", "Display", "errormessage_5", 0))",
        R"(game.OnDialogShown("window_messagebox", "errormessage_5", 0))"}},
      {R"({"messageId": "m1"})",
       {R"(game.TrackEvent(1, "Player Messages", "Display", "m1", 0))",
        R"(game.OnDialogShown("window_messagebox", "m1", 0))"}},
      {R"({"type": 2})", {R"(game.OnDialogShown("window_messagebox", "", 2))"}},
  };
  for (const auto& [params, reports] : cases) {
    Post("text", Json(params));
    Button("ok").Click();
    // The comma in the pattern keeps out the PlaySound calls, which have a single argument.
    EXPECT_EQ(Take("game...,..."), reports);
  }
}

TEST_F(MessageBoxTest, AnswersPageCommands) {
  const struct {
    const char* command;
    int type;
    bool closes, passed_on;
    Lines focus;
  } cases[] = {
      {"CLOSE", 1, true, false},
      {"History", 0, true, true},
      {"deposit", 0, false, true},
      {"onenterkey", 0, true, false},
      {"onenterkey", 1, false, true},
      {"ontabkey", 0, false, false, {"window_messagebox_ok.SetFocus()"}},
      {"ontabkey", 1, false, false, {"window_messagebox_yes.SetFocus()"}},
      {"ontabkey", 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " " << c.type);
    // Needed so that LastClose gives a dash when this command closes nothing.
    closed_.clear();
    // Some commands leave the message up, so each case replaces it.
    Replace("text", VarMap({{"type", c.type}}));
    EXPECT_EQ(Page(c.command), kHandled);
    EXPECT_EQ(Shown(), c.closes ? "-" : "text");
    EXPECT_EQ(LastClose("closeaction_positive"), c.closes ? "0" : "-");
    EXPECT_EQ(transcript().Has("game.OnCommand..."), c.passed_on);
    EXPECT_EQ(Take("...SetFocus()"), c.focus);
  }
}

TEST_F(MessageBoxTest, ClosingTakesSimilarDialogsAlongAndAlwaysWorks) {
  const struct {
    const char* params;
    bool game_takes_it_down;
    const char* next;
  } cases[] = {
      {R"({"removeSimilarDialogs": 1, "gs_dialog_id": "7"})", true, "other"},
      {R"({"removeSimilarDialogs": 1, "gs_dialog_id": "7"})", false, "other"},
      {R"({"removeSimilarDialogs": 1, "gs_dialog_id": ""})", true, "similar"},
      {R"({"removeSimilarDialogs": 1})", true, "similar"},
  };
  for (const auto& c : cases) {
    // Closing a message with removeSimilarDialogs calls this with the key and value to match. The
    // handler refers to this round's case, so it is set anew each time.
    owner().on_dismiss = [&](const std::string& key, const std::string& value) {
      Box().RemoveMatching(key, value);
      if (c.game_takes_it_down) TakeDown();
    };
    // Closing "first" must skip "similar" only if both carry the same, non-empty gs_dialog_id. The
    // result is the same whether or not the game takes the message down in the middle of the
    // close.
    Replace("first", Json(c.params));
    Post("similar", Json(R"({"gs_dialog_id": "7"})"));
    Post("other", Json(R"({"gs_dialog_id": "8"})"));
    Button("ok").Click();
    EXPECT_EQ(Shown(), c.next) << c.params;
  }
}

TEST_F(MessageBoxTest, LosesNoMessageToAHandlerThatCallsBack) {
  Post("first");
  Post("second");
  // TakeDown already brings up "second" while the click on "first" is still being handled. The
  // click must then not move on once more and drop it.
  on_closed_ = [this] { TakeDown(); };
  Button("ok").Click();
  EXPECT_EQ(Shown(), "second");

  // Labelling a button raises an event while the window is still hidden.
  host().skin().Add("window_messagebox_generic_button_left", R"({"children": [{}, {}, {}, {}]})");
  owner().on_event = [this](IGraphObject*, Event event, const IQMVar&) {
    // Posts from inside the labelling of "third", when the box has chosen its message but the
    // window is not yet visible. The new message must wait its turn.
    if (event == Event::TextChanged) Post("fourth");
    return kNotHandled;
  };
  Replace("third", Json(R"({"type": 7})"));
  EXPECT_EQ(Shown(), "third");
  Page("close");
  EXPECT_EQ(Shown(), "fourth");
}

TEST_F(MessageBoxTest, SuspendsAndClears) {
  Box().Suspend(true);
  // The box takes up the message although it stays hidden, so the second has to wait as usual.
  EXPECT_TRUE(Post("first"));
  EXPECT_FALSE(Post("second"));
  EXPECT_EQ(Shown(), "-");
  Box().Suspend(false);
  EXPECT_EQ(Shown(), "first");
  Box().Suspend(true);
  // A message forgotten during suspension does not come back, and ending the suspension does not
  // start the one that waits.
  Box().ForgetShown();
  Box().Suspend(false);
  EXPECT_EQ(Shown(), "-");

  // Messages with either of these parameters stay up through ClearQueue, while those waiting
  // behind them are dropped.
  for (const char* params : {R"({"close_all_sessions": 1})", R"({"messageId": "servermsg_1"})"}) {
    Replace("vital", Json(params));
    Post("waiting");
    Box().ClearQueue();
    EXPECT_EQ(Shown(), "vital");
    Page("close");
    EXPECT_EQ(Shown(), "-");
  }
}

TEST_F(MessageBoxTest, StaysCentredOverItsAreaOnceItHasOne) {
  StartBox(R"(, "fullaera": [1024, 768])");
  // Resizes the root as the host would and returns where the window ends up.
  const auto position_at = [this](Size root) {
    Raw(kRootName).attributes().size = root;
    EXPECT_EQ(Raw(kRootName).Raise(Event::Resize), kNotHandled);
    return Window().attributes().position;
  };
  Post("text");
  // With no area claimed the window keeps its place.
  EXPECT_EQ(position_at({1280, 768}), Point{});

  // With match_only the call just asks whether this area is the claimed one. Without it the first
  // claim wins and a different area is refused.
  EXPECT_FALSE(Box().ClaimArea({0, 0, 801, 601}, /*match_only=*/true));
  EXPECT_TRUE(Box().ClaimArea({0, 0, 801, 601}, /*match_only=*/false));
  EXPECT_FALSE(Box().ClaimArea({0, 0, 400, 300}, /*match_only=*/false));
  EXPECT_TRUE(Box().ClaimArea({0, 0, 801, 601}, /*match_only=*/true));
  // The window's place in the area is 400 - 150 and 300 - 50, so 250 both ways. A root of 2048 by
  // 1536 adds half of what exceeds 1024 by 768, 512 and 384, which gives 762 and 634.
  EXPECT_EQ(position_at({2048, 1536}), (Point{762, 634}));
  // Here the area counts at half size, 512 by 384. Its centre gives 200 - 150 = 50 and 150 - 50 =
  // 100, plus (768 - 384) / 2 = 192 below.
  EXPECT_EQ(position_at({512, 768}), (Point{50, 292}));
  // Still at half size: the width now lacks 256, half of which is taken off 50 and gives -78.
  EXPECT_EQ(position_at({256, 384}), (Point{-78, 100}));

  Page("close");
  // A hidden window does not follow the resize. It is placed when the next message is shown.
  EXPECT_EQ(position_at({1024, 768}), (Point{-78, 100}));
  Post("text");
  EXPECT_EQ(Window().attributes().position, (Point{250, 250}));
}

TEST_F(MessageBoxTest, WorksWithoutWindowInterfaces) {
  Handle("window_messagebox").GetWindowObject()->SetWindowSize(3, 4);
  EXPECT_EQ(Handle("window_messagebox").GetWindowObject()->GetWindowSize(), (Size{3, 4}));
  // From here on the window refuses its Window interface. The size then reads as zero, and the
  // message must appear all the same.
  host().faults().refused_interfaces.emplace("*", InterfaceId::Window);
  EXPECT_EQ(Handle("window_messagebox").GetWindowObject()->GetWindowSize(), Size{});
  Post("text");
  EXPECT_EQ(Shown(), "text");
}

// Holds a popup of 400 by 300 with its own page, below a root of 1000 by 700 that lies at (100,
// 50) on the screen and has a title and a page of its own.
class PopupWindowTest : public WidgetFixture {
 protected:
  PopupWindowTest() {
    Start(R"({"name": "ROOT", "kind": "window", "size": [1000, 700], "screen_pos": [100, 50], "text": "Casino",
      "children": [{"name": "browser", "kind": "browser"},
                   {"name": "window_popup", "visible": 0, "size": [400, 300], "children": [
                     {"name": "popup_browser", "kind": "browser"}]}]})");
  }

  int Send(const char* source, Event event, const IQMVar& param = EmptyVar()) {
    // Asks for the popup anew with each event, so a test cannot rely on state kept in it from the
    // event before. The skin must hold the popup's parts, since the result is used unchecked.
    return CreatePopupWindow(owner())->OnObjectEvent(&Raw(source), event, param);
  }
  int Page(const char* command, const char* params = "{}") {
    return Send("popup_browser", Event::PageCommand, Command(command, Json(params)));
  }
};

TEST_F(PopupWindowTest, OpensCentredOrWhereItIsTold) {
  EXPECT_EQ(Page("OpenPopup", R"({"src": "http%3A//a/b", "contents": "unused"})"), kNotHandled);
  // The src is unescaped and goes before contents. The centre is 100 + (1000 - 400) / 2 = 400 and
  // 50 + (700 - 300) / 2 = 250, and the window becomes visible last, when all else is in place.
  EXPECT_EQ(Take(), (Lines{R"(popup_browser.OpenUrl("http://a/b"))", "window_popup.SetPosition(400, 250)",
                           R"(window_popup.SetText("Casino"))", "window_popup.SetVisible(true)"}));

  Page("openpopup", R"({"contents": "a+b", "width": 200, "height": 100, "left": 10})");
  EXPECT_EQ(Handle("popup_browser").GetText(), "a b");
  // Once one coordinate is given nothing is centred, and the missing one counts as 0.
  EXPECT_EQ(Handle("window_popup").GetPosition(), (Point{10, 0}));

  host().faults().refused_interfaces.emplace(kRootName, InterfaceId::Window);
  Page("openpopup");
  // Without the interface the root's screen position counts as (0, 0). The popup still has the 200
  // by 100 of the last call, so the result is (1000 - 200) / 2 and (700 - 100) / 2.
  EXPECT_EQ(Handle("window_popup").GetPosition(), (Point{400, 300}));

  // A host may hand a text over as a number, which stands for its exact digits.
  Page("openpopup", R"({"contents": 1234567.0})");
  EXPECT_EQ(Handle("popup_browser").GetText(), "1234567");
}

TEST_F(PopupWindowTest, TakesItsTitleAndClosesOnlyForItsOwnPage) {
  EXPECT_EQ(Page("loaded"), kHandled);
  // The popup learns the page's title by having the page send a settitle command back.
  EXPECT_EQ(Take("popup_browser.ExecuteScript(\"location.href='htcmd:settitle?title='...").size(), 1u);
  EXPECT_EQ(Page("settitle", R"({"title": 12345.67})"), kNotHandled);
  EXPECT_EQ(Take(), Lines{R"(window_popup.SetText("12345.67 - Casino"))"});
  EXPECT_EQ(Page("settitle", R"({"title": "Terms"})"), kNotHandled);
  EXPECT_EQ(Send("browser", Event::PageCommand, Command("openpopup")), kNotHandled);
  EXPECT_EQ(Send("browser", Event::Close), kNotHandled);
  EXPECT_EQ(Page("closepopup"), kHandled);
  EXPECT_EQ(Send("window_popup", Event::Close), kHandled);
  // The page's closepopup only hides the window, while closing the window itself also blanks the
  // page. The commands from "browser" left no trace.
  EXPECT_EQ(Take(), (Lines{R"(window_popup.SetText("Terms - Casino"))", "window_popup.SetVisible(false)",
                           "window_popup.SetVisible(false)", R"(popup_browser.OpenUrl("about:blank"))"}));

  // A skin without the popup's parts gives no popup at all.
  Start("[]");
  EXPECT_EQ(CreatePopupWindow(owner()), nullptr);
}

TEST_F(PopupWindowTest, OtherPagesMayOnlyOpenIt) {
  CPopupWindow popup(owner());
  // The type is spelled out because a pointer and nullptr have no common type to deduce.
  for (IGraphObject* source : std::initializer_list<IGraphObject*>{&Raw("browser"), nullptr}) {
    for (const char* command : {"closepopup", "loaded", "settitle"}) {
      EXPECT_EQ(popup.OnBrowserCommand(source, Command(command)), kNotHandled) << command;
    }
  }
  EXPECT_EQ(Take(), Lines{});
  popup.OnBrowserCommand(&Raw("browser"), Command("openpopup"));
  EXPECT_TRUE(Raw("window_popup").IsVisible());
}

TEST_F(PopupWindowTest, OpensWithoutAParentToBeCentredIn) {
  Load(R"({"name": "window_popup", "visible": 0, "pos": [5, 5], "size": [400, 300],
           "children": [{"name": "popup_browser", "kind": "browser"}]})");
  Page("openpopup");
  // With no parent to measure, the popup moves from (5, 5) to the origin.
  EXPECT_EQ(Raw("window_popup").GetPosition(), Point{});
  EXPECT_TRUE(Raw("window_popup").IsVisible());
}

class SmartBrowserTest : public WidgetFixture {
 protected:
  // Here the properties follow a comma that is already there, so they must not start with one.
  void StartBrowser(const std::string& properties) {
    Load(R"({"name": "ROOT", "host": {"server": "casino.test"}, "children": [{"name": "frame", "children": [
      {"name": "b", "kind": "chromium", "properties": {"component-type": "smartbrowser", )" +
         properties + "}}]}]}");
    CreateWidgets();
  }
};

TEST_F(SmartBrowserTest, LoadsItsPageTicksAndCloses) {
  StartBrowser(R"("source": "<p>[server]", "url": "unused")");
  // The source goes before the url, and [server] is replaced by the host's server in both.
  EXPECT_EQ(Handle("b").GetText(), "<p>casino.test");
  EXPECT_EQ(State("b", "url"), "\"\"");

  StartBrowser(R"("url": "http://[server]/a")");
  // The handler must be in place before the page is opened, so that no event of the page is
  // missed.
  EXPECT_EQ(Take(), (Lines{"b.AddHandler()", "b.Activate()", R"(b.OpenUrl("http://casino.test/a"))"}));
  Raw(kRootName).Raise(Event::Timer);
  Raw("b").Raise(Event::PageCommand, Command("Close"));
  EXPECT_EQ(Raw("b").Raise(Event::PageCommand, Command("close")), kNotHandled);
  DestroyOwner();
  // Closing hides "frame", the browser's parent, and the two commands together hide it once. The
  // handler goes when the owner does.
  EXPECT_EQ(Take(), (Lines{"b.Tick()", "frame.SetVisible(false)", "b.RemoveHandler()"}));
}

TEST_F(SmartBrowserTest, LocalisesEveryPageWithEscapedValues) {
  StartBrowser(R"("static_texts": {"a\"b": "x\\y"})");
  // Gives the transcript line for a script, with the script quoted as the transcript quotes it.
  const auto run = [](const std::string& script) { return "b.ExecuteScript(" + sandbox::Quote(script) + ")"; };
  const std::string texts = run(
      R"js(var elms = document.querySelectorAll(".a\"b"); for(var i = 0;i<elms.length;i++) {elms[i].innerHTML="x\\y";})js");
  // A failed load is localised like any other. No language is set yet, so only the texts are
  // written.
  Raw("b").As<sandbox::Browser>().FinishLoad("page", 404);
  // The quote must arrive escaped in the script, or it would end the string early.
  owner().language = "e\"n";
  Raw("b").As<sandbox::Browser>().FinishLoad("page", 200);
  EXPECT_EQ(Take("b.ExecuteScript..."),
            (Lines{texts, run(R"js(document.querySelector("html").setAttribute("lang", "e\"n");)js"), texts}));
}

}  // namespace
}  // namespace vendrel

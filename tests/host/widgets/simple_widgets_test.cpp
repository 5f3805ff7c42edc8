#include <gtest/gtest.h>

#include <string>

#include "host/smart_object_registry.h"
#include "host/widgets/component_types.h"
#include "tests/support/widget_fixture.h"

namespace vendrel {
namespace {

class SimpleWidgetTest : public WidgetFixture {
 protected:
  std::string Text(std::string_view path) { return Raw(path).GetText(); }
  bool Shown(std::string_view path) { return Raw(path).IsVisible(); }
  std::string Bitmap(std::string_view path) { return Raw(path).State().FindChild("bitmap").GetString(); }
  void Enter(std::string_view path) { Raw(path).Raise(Event::PointerEnter); }
};

using TextWidgetTest = SimpleWidgetTest;

TEST_F(TextWidgetTest, SmartTextFillsItsTemplate) {
  Start(R"([{"name": "t", "properties": {"component-type": "smarttext"}}])");
  const CObject text = Handle("t");
  text.SetText("[plain]");
  text.SetProperties(VarMap({{"format", "Win: [amount|uppercase]"}}));
  EXPECT_EQ(Text("t"), "[plain]");
  text.SetText("5 eur");
  EXPECT_EQ(Text("t"), "Win: 5 EUR");
  text.SetText("");
  EXPECT_EQ(Text("t"), "");
}

TEST_F(TextWidgetTest, DynamicTextFitsItsTextWithinItsLimits) {
  Start(R"([{"name": "box", "children": [{"name": "box_text", "text": "12345"}],
            "properties": {"component-type": "dynamic-textbox", "format": "unused [x]",
                           "padding": [4, 2], "min-size": [30, 5], "max-size": [60, 7]}},
           {"name": "bare", "size": [1, 2], "properties": {"component-type": "dynamic-textbox"}}])");
  EXPECT_EQ(Raw("box").GetSize(), (Size{44, 18}));
  for (const auto& [text, size] : {std::pair{"1", Size{30, 5}}, {"1234567", {60, 18}}, {"12345678", {60, 7}}}) {
    EXPECT_EQ(Handle("box")->SetText(text), 0);
    EXPECT_EQ(Handle("box").GetText(), text);
    EXPECT_EQ(Raw("box").GetSize(), size);
  }
  EXPECT_EQ(Handle("bare")->SetText("x"), -1);
  EXPECT_EQ(Handle("bare").GetText(), "");
  EXPECT_EQ(Raw("bare").GetSize(), (Size{1, 2}));
}

TEST_F(TextWidgetTest, EditShowsItsPlaceholderWhileEmptyAndUnused) {
  Start(R"([{"name": "other"}, {"name": "outer", "children": [
             {"name": "e", "kind": "edit", "children": [{"name": "smartedit_default_text"}],
              "properties": {"component-type": "smartedit", "format": "Total: [value]"}}]}])");
  const auto placeholder = [this] { return Shown("smartedit_default_text"); };
  EXPECT_EQ(Raw("e").Click(), kNotHandled);
  Raw("outer").Raise(Event::EditActivated);
  EXPECT_FALSE(placeholder());
  Raw("other").Raise(Event::EditActivated);
  EXPECT_TRUE(placeholder());

  Handle("e").SetText("12");
  EXPECT_EQ(Handle("e").GetText(), "Total: 12");
  Handle("e").SetText("");
  EXPECT_FALSE(placeholder());
  Raw("outer").Click();
  EXPECT_TRUE(placeholder());

  Raw("e").Raise(Event::EditActivated);
  // A change of which the widget hears nothing, like one made by an event handler.
  Raw("e").attributes().text = "7";
  Raw("other").Click();
  EXPECT_FALSE(placeholder());
  EXPECT_EQ(Handle("e").GetText(), "7");
}

using FrameWidgetTest = SimpleWidgetTest;

TEST_F(FrameWidgetTest, FadeBoxFadesItselfAndNotItsNamesake) {
  Start(R"([{"name": "hint"}, {"name": "f", "kind": "effect"}, {"name": "second", "children": [
             {"name": "f", "kind": "effect",
              "properties": {"component-type": "fader", "duration": 400, "objects": ["hint"]}}]}])");
  Handle("second/f").SetVisible(false);
  EXPECT_FALSE(Shown("hint"));
  host().Advance(200);
  EXPECT_FLOAT_EQ(Raw("second/f").GetTransparency(), 0.5f);
  host().Advance(200);
  EXPECT_FALSE(Shown("second/f"));
  EXPECT_TRUE(Shown("f"));
}

TEST_F(FrameWidgetTest, FadeBoxWithoutATimelineActsAtOnce) {
  Start(R"([{"name": "hint"}, {"name": "f", "properties": {"component-type": "fader", "objects": ["hint"]}}])");
  Handle("f").SetVisible(false);
  EXPECT_EQ(Take(), (Lines{"f.SetVisible(false)", "hint.SetVisible(false)"}));
}

/// A frame of cells "c0" and so on, of which the first is 10 by 10 and the others are 12 by 14.
std::string TileSkin(const std::string& names, const std::string& size, int cells, int plain_cell = -1) {
  std::string skin = R"({"name": "frame", "size": )" + size + R"(, "properties": {"component-type": "tilebitmap", )" +
                     names + R"(}, "children": [)";
  for (int i = 0; i < cells; ++i) {
    skin += std::string(i == 0 ? R"({"size": [10, 10])" : R"(, {"size": [12, 14])") + R"(, "name": "c)" +
            std::to_string(i) + (i == plain_cell ? R"("})" : R"(", "kind": "bitmap"})");
  }
  return skin + "]}";
}

TEST_F(FrameWidgetTest, TileBitmapLaysOutOnlyACompleteFrame) {
  const std::string prefix = R"("tilebitmap": "p")";
  const std::string eight = R"("tilebitmaps": ["a", "b", "c", "d", "e", "f", "g", "h")";
  const struct {
    std::string skin, bitmap;
    Point position;
    Size size;
  } cases[] = {
      {TileSkin(prefix, "[300, 200]", 10), "p-2-1", {288, 10}, {12, 176}},
      {TileSkin(eight + R"(, "i"])", "[300, 0]", 9), "f", {22, 10}, {12, 14}},
      {TileSkin(eight + "]", "[300, 200]", 9), "", {}, {12, 14}},
      {TileSkin(prefix, "[300, 200]", 8), "", {}, {12, 14}},
      {TileSkin(prefix, "[300, 200]", 9, 1), "p-2-1", {}, {12, 14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin);
    Start("[" + c.skin + "]");
    EXPECT_EQ(Bitmap("c5"), c.bitmap);
    EXPECT_EQ(Raw("c5").GetPosition(), c.position);
    EXPECT_EQ(Raw("c5").GetSize(), c.size);
  }
}

TEST_F(FrameWidgetTest, FullScreenButtonsSwapWhenTheHostReportsTheMode) {
  Start(R"([{"name": "pair", "properties": {"component-type": "fullscreen-button"},
            "children": [{"name": "button_fullscreenmode"}, {"name": "button_windowmode"}]}])");
  EXPECT_FALSE(Shown("button_windowmode"));
  EXPECT_EQ(Raw("button_fullscreenmode").Click(), kNotHandled);
  Raw("pair").Raise(Event::Resize);
  EXPECT_EQ(Take(), Lines{"engine.SetScreenMode(1)"});
  Raw("ROOT").Raise(Event::Resize);
  Raw("button_windowmode").Click();
  EXPECT_EQ(Take(), (Lines{"button_fullscreenmode.SetVisible(false)", "button_windowmode.SetVisible(true)",
                           "engine.SetScreenMode(0)"}));
}

TEST_F(FrameWidgetTest, ScrollBarIsShownOnlyWhileThereIsMoreThanAPage) {
  Start(R"([{"name": "bar", "kind": "scrollbar effect", "visible": false, "properties": {
             "component-type": "smartscrollbar", "show": {"easing": "linear"}, "hide": {"easing": "linear"}}}])");
  IScrollBarObject& bar = *Handle("bar").GetScrollBarObject().operator->();
  bar.SetPageSize(10);
  EXPECT_FALSE(Shown("bar"));
  bar.SetRange(25);
  host().Advance(1000);
  EXPECT_TRUE(Shown("bar"));

  // A list that is emptied and filled again must not lose its bar to the hide that began in between.
  bar.SetRange(0);
  bar.SetRange(25);
  host().Advance(1000);
  EXPECT_TRUE(Shown("bar"));

  Handle("bar").SetVisible(false);
  bar.SetRange(26);
  host().Advance(1000);
  EXPECT_TRUE(Shown("bar")) << "after it was hidden by hand";

  bar.SetRange(10);
  EXPECT_TRUE(Shown("bar"));
  host().Advance(1000);
  EXPECT_FALSE(Shown("bar"));
}

TEST_F(FrameWidgetTest, ScrollBarWithOnlyAHideDescriptionComesBack) {
  Start(R"([{"name": "bar", "kind": "scrollbar effect", "children": [{"name": "thumb"}],
            "properties": {"component-type": "smartscrollbar", "hide": {"easing": "linear"}}}])");
  IScrollBarObject& bar = *Handle("bar").GetScrollBarObject().operator->();
  bar.SetPageSize(10);
  host().Advance(1000);
  EXPECT_FALSE(Shown("thumb"));
  bar.SetRange(25);
  EXPECT_TRUE(Shown("bar") && Shown("thumb"));
}

TEST_F(FrameWidgetTest, WidgetsOnObjectsOfTheWrongKindDoNothing) {
  Start(R"([{"name": "bar", "properties": {"component-type": "smartscrollbar"}},
           {"name": "smart", "properties": {"component-type": "smartbutton"}},
           {"name": "anim", "properties": {"component-type": "animbutton"}, "children": [{"name": "button_state_anim"}]},
           {"name": "multi", "properties": {"component-type": "multicheck", "sub-type": "bitmap"}},
           {"name": "edit", "properties": {"component-type": "smartedit"}},
           {"name": "pair", "properties": {"component-type": "fullscreen-button"}}])");
  IScrollBarObject& bar = *Handle("bar").GetScrollBarObject().operator->();
  EXPECT_EQ(bar.SetRange(5), -1);
  EXPECT_EQ(bar.GetRange(), 0);
  EXPECT_EQ(Handle("smart").GetButtonObject()->SetChecked(true), -1);
  EXPECT_FALSE(Handle("smart").IsChecked());
  EXPECT_EQ(Handle("multi").GetButtonObject()->SetBitmap("x"), -1);
  EXPECT_STREQ(Handle("multi").GetButtonObject()->GetBitmap(), "");
  for (const char* name : {"smart", "anim", "edit", "ROOT"}) {
    for (const Event event : {Event::PointerEnter, Event::Click, Event::Resize}) Raw(name).Raise(event);
  }
  EXPECT_EQ(Take(), Lines{});
}

class ButtonWidgetTest : public SimpleWidgetTest {
 protected:
  void StartButton(const std::string& properties) {
    Start(R"([{"name": "hint", "visible": false}, {"name": "other"},
             {"name": "b", "kind": "check", "text": "Off", "size": [40, 20], "children": [
               {"name": "button_state_normal", "kind": "bitmap", "visible": false},
               {"name": "button_state_hover", "kind": "bitmap", "visible": false},
               {"name": "button_state_checked", "kind": "bitmap"},
               {"name": "button_state_disabled", "visible": false},
               {"children": [{"name": "label"}]}],
              "properties": {"component-type": "smartbutton", )" +
          properties + "}}]");
  }

  /// Animated buttons "a0" and so on, in these groups, each with an animation of a second.
  void StartAnimButtons(std::initializer_list<int> groups, const std::string& animation_properties = "{}") {
    std::string skin = R"({"name": "other"})";
    int number = 0;
    for (const int group : groups) {
      skin += R"(, {"name": "a)" + std::to_string(number++) + R"(", "kind": "check", "size": [40, 20], "children": [
                   {"name": "button_state_anim", "kind": "effect", "duration": 1000, "properties": )" +
              animation_properties + R"(}], "properties": {"component-type": "animbutton", "group": )" +
              std::to_string(group) + "}}";
    }
    Start("[" + skin + "]");
  }

  float Phase(const std::string& button) {
    return QueryInterface<IEffectObject>(&Raw(button + "/button_state_anim"))->GetPhase();
  }
};

TEST_F(ButtonWidgetTest, MirrorsTheCheckStateAndRunsItsClickLists) {
  StartButton(R"("text_checked": "On", "toggleonclick": ["hint"])");
  for (const bool checked : {true, false}) {
    EXPECT_EQ(Raw("b").Click(), kNotHandled);
    EXPECT_EQ(Text("b"), checked ? "On" : "Off");
    EXPECT_EQ(Shown("button_state_checked"), checked);
    EXPECT_EQ(Shown("hint"), checked);
  }
  Handle("b").SetChecked(true);
  EXPECT_EQ(transcript().Find("...SetChecked(...)"), Lines{"b.SetChecked(true)"});
  EXPECT_EQ(Text("b"), "On");
  EXPECT_FALSE(Shown("hint"));
}

TEST_F(ButtonWidgetTest, GivesItsLooksTheirBitmaps) {
  StartButton(R"("bitmap": "frame")");
  for (const auto& [state, bitmap] : {std::pair{"button_state_normal", "frame"},
                                      {"button_state_hover", "frame_hover"},
                                      {"button_state_checked", "frame_checked"}}) {
    EXPECT_EQ(Bitmap(state), bitmap);
    EXPECT_EQ(Shown(state), Bitmap(state) == "frame");
    EXPECT_EQ(Raw(state).GetSize(), (Size{40, 20}));
  }
}

TEST_F(ButtonWidgetTest, StaysHoveredOverItsOwnParts) {
  for (const bool optimized : {true, false}) {
    StartButton(std::string(R"("showonhover": ["hint"])") + (optimized ? "" : R"(, "no-hover-optimization": "no")"));
    Enter("label");
    EXPECT_TRUE(Shown("button_state_hover") && Shown("hint"));
    transcript().Clear();
    Enter("b");
    EXPECT_EQ(Take(), Lines{});
    Raw("b").children().back()->Raise(Event::PointerEnter);
    EXPECT_EQ(Shown("hint"), !optimized) << "only the optimization overlooks a part without a name";
    Enter("other");
    EXPECT_FALSE(Shown("button_state_hover") || Shown("hint"));
  }
}

TEST_F(ButtonWidgetTest, WaitsForARealMoveAndForgetsTheHoverWhenDisabled) {
  StartButton(R"("movetohover": "no", "showondisable": ["hint"], "disableonclick": ["b"])");
  Enter("b");
  EXPECT_FALSE(Shown("button_state_hover"));
  Raw("b").Raise(Event::PointerEnter, VarMap({{"moved", 1}}));
  EXPECT_TRUE(Shown("button_state_hover"));
  Raw("b").Click();
  EXPECT_FALSE(Raw("b").IsEnabled() || Shown("button_state_hover") || Shown("hint"));
  EXPECT_TRUE(Shown("button_state_disabled"));
}

TEST_F(ButtonWidgetTest, LeavesOnlyOnceWhenItsListsDisableItAgain) {
  Start(R"([{"name": "b", "kind": "check", "properties": {"component-type": "smartbutton", "showonmouseout": ["t"]}},
           {"name": "t", "properties": {"component-type": "trigger", "forceshowhide": 1, "disableonshow": ["b"]}}])");
  Enter("b");
  Handle("b").SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"t.SetVisible(true)", "b.SetEnabled(false)", "b.SetEnabled(false)"}));
}

TEST_F(ButtonWidgetTest, AnimatedButtonsOfAGroupAreRadioButtons) {
  StartAnimButtons({2, 2, 0, 0});
  for (const char* name : {"a0", "a1", "a2", "a3"}) Raw(name).Click();
  EXPECT_EQ(transcript().Find("...SetChecked(...)"), (Lines{"a1.SetChecked(false)", "a0.SetChecked(false)"}));
  Handle("a0").SetEnabled(false);
  transcript().Clear();
  Raw("a0").Click();
  Enter("a0");
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(ButtonWidgetTest, AnimatesWithThePointerAndRewindsAfterAJump) {
  for (const bool continuous : {false, true}) {
    StartAnimButtons({0}, continuous ? R"({"continuous": 1})" : "{}");
    Enter("a0");
    host().Advance(300);
    Enter("other");
    host().Advance(100);
    Handle("a0").SetPosition(40, 20);
    host().Advance(100);
    EXPECT_EQ(Phase("a0"), continuous ? 100 : 800);
    Handle("a0").SetPosition(40, -1);
    host().Advance(50);
    EXPECT_EQ(Phase("a0"), continuous ? 100 : 0);
  }
}

TEST_F(ButtonWidgetTest, FinishesTheOldestAnimationOfACrowdedGroup) {
  StartAnimButtons({1, 1, 1});
  for (const char* name : {"a0", "a1", "other"}) Enter(name);
  EXPECT_EQ(Phase("a0"), 1000) << "on its way back";
  Enter("a2");
  EXPECT_EQ(Phase("a0"), 0);
  EXPECT_EQ(Phase("a1"), 1000);
}

TEST_F(ButtonWidgetTest, MultiCheckCyclesThroughItsLooksAndUnchecksItsGroup) {
  Start(R"([{"name": "m", "properties": {"component-type": "multicheck", "group": "g",
                                        "states": ["Off", ["A", "B", "C"]]}},
           {"name": "n", "kind": "bitmap", "properties": {"component-type": "multicheck", "group": "g", "checked": 1,
                                                          "sub-type": "bitmap", "states": [["off"], []]}}])");
  EXPECT_TRUE(Handle("m").IsChecked());
  EXPECT_FALSE(Handle("n").IsChecked());
  Handle("m").SetChecked(false);
  EXPECT_EQ(Take(), Lines{R"(m.SetText("Off"))"});
  for (const char* look : {"B", "C", "A"}) {
    Handle("m").SetChecked(true);
    EXPECT_EQ(Text("m"), look);
    EXPECT_TRUE(Handle("m").IsChecked());
  }
  EXPECT_EQ(Bitmap("n"), "off");
  Handle("n").SetChecked(true);
  EXPECT_EQ(Bitmap("n"), "");
  EXPECT_FALSE(Handle("m").IsChecked());
}

TEST_F(ButtonWidgetTest, DeletedWidgetsLeaveTheirGroups) {
  Start(R"([{"name": "m", "properties": {"component-type": "multicheck", "group": "g"}},
           {"name": "a", "properties": {"component-type": "animbutton", "group": 1},
            "children": [{"name": "button_state_anim", "kind": "effect"}]}])");
  Enter("a");
  Enter("m");
  ASSERT_EQ(registry().AnimButtonQueues()[1].size(), 2u);
  registry().RemoveGroup(kBaseComponentGroup);
  EXPECT_TRUE(registry().AnimButtonQueues()[1].empty());
  EXPECT_TRUE(registry().AnimButtonGroups()[1].empty());
  EXPECT_TRUE(registry().MultiCheckGroups()["g"].empty());
}

}  // namespace
}  // namespace vendrel

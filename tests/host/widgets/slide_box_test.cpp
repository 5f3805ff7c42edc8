#include "host/widgets/slide_box.h"

#include <gtest/gtest.h>

#include <string>

#include "host/widgets/easing.h"
#include "tests/support/widget_fixture.h"

namespace vendrel {
namespace {

TEST(Easing, EveryFamilyHasItsKnownValuesAndEndsExactly) {
  // At a quarter of the time for In and Out, at 0.3 for InOut.
  const struct {
    std::string family;
    double in, out, in_out;
  } cases[] = {
      {"Quad", 0.062500, 0.437500, 0.180000},   {"Cubic", 0.015625, 0.578125, 0.108000},
      {"Quart", 0.003906, 0.683594, 0.064800},  {"Quint", 0.000977, 0.762695, 0.038880},
      {"Sine", 0.076120, 0.382683, 0.206107},   {"Expo", 0.005524, 0.823223, 0.031250},
      {"Circ", 0.031754, 0.661438, 0.100000},   {"Elastic", -0.005524, 0.911612, 0.023939},
      {"Back", -0.064137, 0.817410, -0.078833}, {"Bounce", 0.027344, 0.472656, 0.045000},
  };
  for (const auto& c : cases) {
    const struct {
      const char* prefix;
      double t, value;
    } forms[] = {{"easeIn", 0.25, c.in},
                 {"easeOut", 0.25, c.out},
                 {"easeInOut", 0.3, c.in_out},
                 {"easeInOut", 0.7, 1 - c.in_out}};
    for (const auto& form : forms) {
      SCOPED_TRACE(form.prefix + c.family);
      const EasingFunction ease = FindEasingFunction(form.prefix + c.family);
      ASSERT_NE(ease, nullptr);
      EXPECT_NEAR(ease(0, 10, 100, 1), 10, 1e-9);
      EXPECT_NEAR(ease(form.t, 10, 100, 1), 10 + 100 * form.value, 1e-3);
      EXPECT_NEAR(ease(1, 10, 100, 1), 110, 1e-9);
    }
  }
  EXPECT_NEAR(FindEasingFunction("swing")(0.25, 0, 1, 1), 0.146447, 1e-6);
  EXPECT_EQ(FindEasingFunction("Linear"), nullptr);
}

constexpr char kSlideIn[] = R"("show": {"type": "slide", "direction": "left", "easing": "linear", "speed": 2})";
constexpr char kSlideOut[] = R"("hide": {"type": "slide", "direction": "right", "easing": "linear", "speed": 2})";
constexpr char kContent[] = R"({"name": "content", "pos": [10, 20], "size": [100, 50]})";

class SlideBoxTest : public WidgetFixture {
 protected:
  /// A 100 by 50 box "panel" with its home at (10, 20), and a hidden "hint".
  void StartPanel(const std::string& properties, bool visible = false, const std::string& content = kContent) {
    Start(R"([{"name": "hint", "visible": false},
             {"name": "t", "properties": {"component-type": "trigger", "showonclick": ["panel"]}},
             {"name": "panel", "kind": "effect", "size": [100, 50], "visible": )" +
          std::to_string(visible) + R"(, "children": [)" + content +
          R"(], "properties": {"component-type": "slidebox", "pos": [10, 20], )" + properties + "}}]");
  }

  CSlideBox& Panel() { return static_cast<CSlideBox&>(*Handle("panel").operator->()); }
  Lines Keys(int channel) { return transcript().Find("panel.AddKey(" + std::to_string(channel) + ", ...)"); }

  /// "FIRST..LAST" of the values of a channel; empty when it has no keys.
  std::string Way(int channel) {
    const CQMVar keys = Raw("panel").State().FindChild("keys").FindChildAt(channel);
    const auto value = [&keys](int index) { return VarToString(keys.FindChildAt(index).FindChildAt(1)); };
    return keys.GetChildCount() == 0 ? "" : value(0) + ".." + value(keys.GetChildCount() - 1);
  }
};

TEST_F(SlideBoxTest, ClickOpensAPanel) {
  StartPanel(kSlideIn + std::string(R"(, "showonshowcomplete": ["hint"])"));
  Raw("t").Click();

  EXPECT_TRUE(Raw("panel").IsVisible());
  EXPECT_EQ(Raw("panel").GetProperties().FindChild("default_visible").GetInt(), 1);
  EXPECT_TRUE(transcript().Has("panel.SetTimeline(0, 0.5, 1)"));
  ASSERT_EQ(Keys(0).size(), 11u);
  EXPECT_EQ(Keys(0)[0], "panel.AddKey(0, 0, 110, true)");
  EXPECT_EQ(Keys(0)[5], "panel.AddKey(0, 0.25, 60, true)");
  EXPECT_EQ(Keys(0)[10], "panel.AddKey(0, 0.5, 10, true)");
  const Lines lines = Take();
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"panel.Play(true)", "panel.SetTimer(500)"}));
  EXPECT_FALSE(Raw("hint").IsVisible());

  EXPECT_EQ(Raw("panel").Raise(Event::Timer), kHandled);
  EXPECT_TRUE(Raw("hint").IsVisible());
}

TEST_F(SlideBoxTest, CountsAsHiddenAtOnceAndCompletesLater) {
  StartPanel(std::string(kSlideIn) + "," + kSlideOut + R"(, "showonhide": ["hint"], "hideonhidecomplete": ["hint"])",
             true);
  Panel().SetVisible(true);
  EXPECT_FALSE(transcript().Has("panel.Play(...)"));

  Panel().SetVisible(false);
  EXPECT_FALSE(Panel().IsVisible());
  EXPECT_FALSE(Panel().IsIdle());
  host().Advance(499);
  EXPECT_TRUE(Raw("content").IsVisible());
  EXPECT_TRUE(Raw("hint").IsVisible());
  host().Advance(1);
  EXPECT_FALSE(Raw("content").IsVisible());
  EXPECT_FALSE(Raw("hint").IsVisible());
  EXPECT_TRUE(Panel().IsIdle());
}

TEST_F(SlideBoxTest, WorksOutTheWayOfEachDescription) {
  const std::string window = R"({"name": "content", "kind": "window"})";
  const std::string unscaled = R"({"name": "content", "pos": [10, 20], "size": [100, 50], "scaling": [0, 1]})";
  const std::string grow = R"("type": "animation", "scaling": [2, 2])";
  const struct {
    bool show;
    std::string description, properties, content;
    std::vector<std::pair<int, std::string>> ways;
  } cases[] = {
      {false, R"("type": "slide", "direction": "left")", "", kContent, {{0, "10..-90"}, {1, "20..20"}, {8, "1..0"}}},
      {true, R"("type": "slide", "direction": "down")", "", kContent, {{1, "-30..20"}, {8, "0..1"}, {13, ""}}},
      {true, R"("type": "slideout", "direction": "left")", "", "", {{0, "10..-90"}}},
      {false, R"("type": "slideout", "direction": "up")", "", kContent, {{1, "70..20"}}},
      {true,
       R"("type": "slide", "direction": "up")",
       R"("anchor": ["right", "bottom"],)",
       kContent,
       {{0, "-90..-90"}, {1, "20..-30"}}},
      {true, R"("type": "slide", "direction": "right")", "", window, {{0, "10..10"}, {12, "0..100"}, {13, "50..50"}}},
      {false, R"("type": "slide", "direction": "down")", "", window, {{1, "20..70"}, {13, "50..0"}}},
      {true, R"("type": "slide", "fade": "swing")", "", kContent, {{0, ""}, {8, "0..1"}, {11, "1..0"}}},
      {true,
       R"("type": "animation", "pos": [1, 2], "size": [3, 4])",
       "",
       kContent,
       {{0, "1..10"}, {1, "2..20"}, {12, "100..3"}, {13, "50..4"}}},
      {false,
       R"("type": "animation", "scale": [0.5, 2], "transparency": 0.5)",
       R"("scale": [3, 4],)",
       kContent,
       {{4, "3..0.5"}, {5, "4..2"}, {11, "0..0.5"}, {8, ""}}},
      {false, R"("type": "animation", "transparency": 1)", "", kContent, {{11, "0..1"}, {8, "1..0"}}},
      {true, grow, R"("anchor": ["center", "bottom"],)", kContent, {{0, "10..-40"}, {1, "20..-30"}, {14, "1..2"}}},
      {true, grow, R"("anchor": ["right", "center"],)", unscaled, {{0, "10..10"}, {1, "20..-5"}}},
      {true, grow, R"("anchor": ["right", "center"],)", "", {{0, ""}, {14, ""}, {8, "0..1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.properties + c.description + c.content);
    StartPanel(c.properties + (c.show ? R"("show")" : R"("hide")") + R"(: {"easing": "linear", )" + c.description + "}",
               !c.show, c.content);
    EXPECT_EQ(Panel().ShowAnimated(c.show), 1000);
    for (const auto& [channel, way] : c.ways) EXPECT_EQ(Way(channel), way) << "channel " << channel;
  }
}

TEST_F(SlideBoxTest, DelaysTheMotionAndAddsTheFadeToTheTransparency) {
  StartPanel(R"("show": {"type": "animation", "transparency": 0.5, "fade": "linear", "easing": "linear",
                         "speed": 2, "delay": 0.5})");
  EXPECT_EQ(Panel().ShowAnimated(true), 1000);
  ASSERT_EQ(Keys(11).size(), 23u);
  EXPECT_EQ(Keys(11)[0], "panel.AddKey(11, 0, 0, true)");
  EXPECT_EQ(Keys(11)[1], "panel.AddKey(11, 0.5, 0, true)");
  EXPECT_EQ(Keys(11)[12], "panel.AddKey(11, 0.5, 1, true)");
  EXPECT_EQ(Raw("panel").State().FindChild("keys").FindChildAt(11).GetChildCount(), 23);
}

TEST_F(SlideBoxTest, SetsTheValuesOfAVeryFastAnimationAtOnce) {
  StartPanel(R"("mousedown": {"type": "animation", "pos": [1, 2], "easing": "linear", "speed": 1000},
                "showonclick": ["hint"], "showondblclick": ["hint"])",
             true);
  EXPECT_EQ(Raw("panel").Click(), kNotHandled);
  Raw("panel").Raise(Event::DoubleClick);
  EXPECT_EQ(Raw("content").GetPosition(), (Point{1, 2}));
  EXPECT_FALSE(transcript().Has("panel.AddKey(...)"));
  EXPECT_TRUE(transcript().Has("panel.SetTimer(1)"));
  EXPECT_FALSE(Raw("hint").IsVisible());
}

TEST_F(SlideBoxTest, ReversesTheHoverUnlessRewindingOrResized) {
  const std::string hover = R"("hover": {"type": "animation", "scale": [2, 2], "easing": "linear"})";
  for (const std::string obstacle : {"", "rewind", "resize"}) {
    SCOPED_TRACE(obstacle);
    StartPanel(hover + (obstacle == "rewind" ? R"(, "rewind": 1)" : ""), true);
    Raw("panel").Raise(Event::PointerLeave);
    EXPECT_EQ(Take(), Lines{});
    Raw("panel").Raise(Event::PointerEnter);
    host().Advance(1000);
    if (obstacle == "resize") Panel().SetSize(5, 5);
    transcript().Clear();
    Raw("panel").Raise(Event::PointerLeave);
    if (obstacle.empty()) {
      EXPECT_EQ(Take(), (Lines{"panel.SetTimeline(0, 1, -1)", "panel.Play(true)"}));
    } else {
      EXPECT_EQ(Keys(4).size(), 11u);
    }
  }
}

TEST_F(SlideBoxTest, InterruptsARunningHideAsTheShowDescriptionAllows) {
  for (const int allowed : {0, 1}) {
    StartPanel(kSlideOut + std::string(R"(, "hover": {"easing": "linear"},
                                          "show": {"easing": "linear", "allow-reverse": )") +
                   std::to_string(allowed) + "}",
               true);
    Panel().SetVisible(false);
    host().Advance(100);
    transcript().Clear();
    Raw("panel").Raise(Event::PointerEnter);
    EXPECT_EQ(Take(), Lines{});
    Panel().SetVisible(true);
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_EQ(transcript().Has("panel.SetTimeline(0, 0.5, -1)"), allowed == 1);
    EXPECT_EQ(transcript().Has("panel.SetTimer(...)"), allowed == 0);
  }
}

TEST_F(SlideBoxTest, OpensAndClosesAgainAndAgainWithOnlyOneDescription) {
  for (const std::string description : {kSlideIn, kSlideOut}) {
    for (const int pause : {100, 600}) {
      SCOPED_TRACE(description + std::to_string(pause));
      StartPanel(description + R"(, "objects": ["hint"])");
      for (const bool show : {true, false, true, false, true}) {
        Panel().SetVisible(show);
        host().Advance(pause);
        EXPECT_EQ(Panel().IsVisible(), show);
        EXPECT_EQ(Raw("hint").IsVisible(), show);
      }
      host().Advance(1000);
      EXPECT_TRUE(Raw("panel").IsVisible() && Raw("content").IsVisible());
      EXPECT_EQ(Raw("content").GetPosition(), (Point{10, 20}));
    }
  }
}

TEST_F(SlideBoxTest, ActsAtOnceWhenNoDescriptionCanRun) {
  const struct {
    std::string description;
    InterfaceId refused;
  } cases[] = {
      {R"({"easing": "bumpy"})", InterfaceId::Flash},
      {R"({"easing": "linear", "speed": 0})", InterfaceId::Flash},
      {R"({"easing": "linear", "speed": -1})", InterfaceId::Flash},
      {R"({"easing": "linear"})", InterfaceId::Animation},
      {R"({"easing": "linear"})", InterfaceId::Effect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    StartPanel(R"("objects": ["hint"], "show": )" + c.description + R"(, "hide": )" + c.description);
    host().faults().refused_interfaces.emplace("panel", c.refused);
    for (const bool show : {true, false}) {
      Panel().SetVisible(show);
      EXPECT_EQ(Raw("panel").IsVisible(), show);
      EXPECT_EQ(Raw("hint").IsVisible(), show);
    }
    EXPECT_FALSE(transcript().Has("panel.SetTime...(...)"));
  }
}

TEST_F(SlideBoxTest, TakesANewHomeFromMovesAndStopsOnlyForResizes) {
  StartPanel(kSlideIn + std::string(R"(, "stop-on-move": "no")"));
  Panel().SetPosition(200, 0);
  Panel().SetVisible(true);
  EXPECT_EQ(Way(0), "300..200");
  Panel().SetPosition(1, 1);
  EXPECT_FALSE(Panel().IsIdle());
  Panel().SetSize(30, 40);
  EXPECT_TRUE(Panel().IsIdle());
  EXPECT_EQ(sandbox::ToJson(Raw("panel").GetProperties().FindChild("size")), "[30,40]");
}

TEST_F(SlideBoxTest, UsesTheTimelineAndDescriptionsOfItsParent) {
  Start(R"([{"name": "frame", "kind": "effect", "properties": {"show": {"easing": "linear"}}, "children": [
             {"name": "panel", "visible": false, "properties": {"component-type": "slidebox"}}]}])");
  Panel().SetVisible(true);
  EXPECT_TRUE(transcript().Has("frame.Play(true)"));
  EXPECT_TRUE(transcript().Has("panel.SetTimer(1000)"));
}

}  // namespace
}  // namespace vendrel

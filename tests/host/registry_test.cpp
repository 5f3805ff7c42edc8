#include <functional>
#include <string>
#include <utility>

#include "host/smart_object_registry.h"
#include "host/widgets/trigger_box.h"
#include "tests/support/widget_fixture.h"

namespace vendrel {
namespace {

/// Shows what it hears as its object's font, and acts as its properties say: "answer" is its answer to a broadcast,
/// "lookup" an object that it looks up on one, and "part" one that its constructor looks up.
class Probe : public CSmartGraphObject {
 public:
  Probe(const IGraphObject& host, IHostOwner& owner) : CSmartGraphObject(host, owner) { LookUp("part"); }

  int OnEvent(const IGraphObject*, Event, const IQMVar&) override {
    SetFont("own");
    return kNotHandled;
  }

  int OnBroadcastEvent(const IGraphObject*, Event, const IQMVar&) override {
    SetFont("broadcast");
    LookUp("lookup");
    return GetProperties().HasChild("answer") ? GetProperties().FindChild("answer").GetInt() : kNotHandled;
  }

 private:
  void LookUp(const char* key) { const CObject found(owner(), GetProperties().FindChild(key).GetString()); }
};

class RegistryTest : public WidgetFixture {
 protected:
  void StartWithProbes(std::string_view skin) {
    Load(skin);
    registry().RegisterMaker("first", "probe", CSmartObjectMaker<Probe>::Create, {Event::Click});
    registry().RegisterMaker("second", "probe2", CSmartObjectMaker<Probe>::Create, {Event::Click});
    CreateWidgets();
    transcript().Clear();
  }
};

TEST_F(RegistryTest, AnEventGoesToItsWidgetThenToTheListenersUntilOneTakesIt) {
  StartWithProbes(R"([{"name": "a", "properties": {"component-type": "probe"}, "children": [
                        {"name": "b", "properties": {"component-type": "probe2", "answer": 7}}]},
                      {"name": "c", "properties": {"component-type": "probe"}}])");
  EXPECT_EQ(Raw("a").Click(), kHandled);
  EXPECT_EQ(Take(), (Lines{R"(a.SetFont("own"))", R"(a.SetFont("broadcast"))", R"(b.SetFont("broadcast"))"}));
  EXPECT_EQ(Raw("c").Raise(Event::Wheel), kNotHandled);
  EXPECT_EQ(registry().DispatchEvent(nullptr, Event::Wheel, EmptyVar()), kNotHandled);
  EXPECT_EQ(Take(), Lines{R"(c.SetFont("own"))"});
}

TEST_F(RegistryTest, TheWalkSurvivesWidgetsThatAreMadeDuringIt) {
  StartWithProbes(R"([{"name": "a", "properties": {"component-type": "probe", "lookup": "late"}},
                      {"name": "b", "properties": {"component-type": "probe"}}])");
  host().skin().Add("ROOT", R"({"name": "late", "properties": {"component-type": "probe"}})");
  Raw("ROOT").Click();
  EXPECT_EQ(Take(), (Lines{R"(a.SetFont("broadcast"))", R"(b.SetFont("broadcast"))"}));
  Raw("ROOT").Click();
  EXPECT_EQ(Take().back(), R"(late.SetFont("broadcast"))");
}

TEST_F(RegistryTest, TheWalkEndsWhenAHandlerClosesTheModule) {
  StartWithProbes(R"([{"name": "t", "properties": {"component-type": "trigger", "clickonclick": ["exit"]}},
                      {"name": "exit"}, {"name": "a", "properties": {"component-type": "probe"}}])");
  owner().on_event = [&](IGraphObject*, Event, const IQMVar&) {
    owner().closed = true;
    return kHandled;
  };
  EXPECT_EQ(Raw("t").Click(), kHandled);
  EXPECT_EQ(Take("a.SetFont(...)"), Lines{});
}

TEST_F(RegistryTest, ConstructorsMayLookEachOtherUp) {
  StartWithProbes(R"([{"name": "a", "properties": {"component-type": "probe", "part": "b"}},
                      {"name": "b", "properties": {"component-type": "probe", "part": "a"}}])");
  Raw("ROOT").Click();
  EXPECT_EQ(Take().size(), 2u);
}

TEST_F(RegistryTest, RootMayHaveAComponentType) {
  for (const std::string type : {"unknown", "smart"}) {
    Load(R"({"name": "ROOT", "properties": {"component-type": ")" + type + "\"}}");
    EXPECT_EQ(CObject(owner(), kRootName).get(), &Raw("ROOT"));
    CreateWidgets();
    host().skin().Add("ROOT", R"({"name": "late", "properties": {"component-type": "smart"}})");
    EXPECT_NE(Handle("late").get(), &Raw("late")) << type;
  }
}

TEST_F(RegistryTest, RemovingAGroupDeletesItsWidgetsAndKeepsItsMakers) {
  StartWithProbes(R"([{"name": "a", "properties": {"component-type": "probe", "register": "autosize"}},
                      {"name": "b", "properties": {"component-type": "probe2", "register": "other"}}])");
  EXPECT_EQ(registry().autosize_list().size(), 1u);
  registry().RemoveGroup("unknown");
  registry().RemoveGroup("first");
  EXPECT_TRUE(registry().autosize_list().empty());
  Raw("a").Click();
  EXPECT_EQ(Take(), Lines{R"(b.SetFont("broadcast"))"});

  EXPECT_NE(Handle("a").get(), &Raw("a"));
  Raw("a").Click();
  EXPECT_EQ(Take(), (Lines{R"(a.SetFont("own"))", R"(b.SetFont("broadcast"))"}));
}

TEST_F(RegistryTest, ASecondRegistrationKeepsTheMakerAndTakesTheCodes) {
  Load(R"([{"name": "a", "properties": {"component-type": "probe"}}])");
  registry().RegisterMaker("group", "probe", CSmartObjectMaker<Probe>::Create, {Event::Click});
  registry().RegisterMaker("group", "probe", CSmartObjectMaker<CSmartObject>::Create, {Event::Wheel, Event::Wheel});
  CreateWidgets();
  EXPECT_EQ(host().engine().references(), 0);
  Raw("ROOT").Click();
  EXPECT_EQ(Take(), Lines{});
  Raw("ROOT").Raise(Event::Wheel);
  EXPECT_EQ(Take(), Lines{R"(a.SetFont("broadcast"))"});
}

class WidgetConfigTest : public WidgetFixture {
 protected:
  CSmartGraphObject& Widget(const char* name) { return *registry().GetSmartObject(&Raw(name), kPlainComponentType); }

  Lines Configure(const char* name, std::string_view config) {
    Widget(name).InitFromConfig(Json(config), /*reconfigure=*/true, nullptr);
    return Take();
  }
};

TEST_F(WidgetConfigTest, EachKeyIsAppliedAndPutBack) {
  const struct {
    const char* object;
    const char* config;
    Lines applied;
    Lines restored;
  } cases[] = {
      {R"("pos": [1, 2])", R"({"pos": [5]})", {"w.SetPosition(5, 0)"}, {"w.SetPosition(1, 2)"}},
      {R"("size": [1, 2])", R"({"size": [5, 6]})", {"w.SetSize(5, 6)"}, {"w.SetSize(1, 2)"}},
      {R"("text": "old")", R"({"text": 5})", {R"(w.SetText("5"))"}, {R"(w.SetText("old"))"}},
      {R"("font": "old")", R"({"font": "new"})", {R"(w.SetFont("new"))"}, {R"(w.SetFont("old"))"}},
      {R"("color": 9)", R"({"color": [255, 0, 0]})", {"w.SetColor(255)"}, {"w.SetColor(0)"}},
      {R"("kind": "bitmap", "bitmap": "old")",
       R"({"bitmap": "new"})",
       {R"(w.SetBitmap("new", false))"},
       {R"(w.SetBitmap("old", false))"}},
      {R"("kind": "check", "bitmap": "button_check")",
       R"({"bitmap": "new"})",
       {R"(w.SetBitmap("new"))"},
       {R"(w.SetBitmap(""))"}},
      {R"("properties": {"a": 1, "b": 2})",
       R"({"tag": {"b": 3}})",
       {R"(w.SetProperties({"a":1,"b":3}))"},
       {R"(w.SetProperties({"a":1,"b":2}))"}},
      {R"("kind": "")", R"({"visible": "yes"})", {"w.SetVisible(true)"}, {"w.SetVisible(false)"}},
      {R"("kind": "")", R"({"visible": 1})", {"w.SetVisible(false)"}, {"w.SetVisible(true)"}},
      {R"("properties": {"default_visible": "yes"})",
       R"({"visible": "yes"})",
       {"w.SetVisible(true)"},
       {"w.SetVisible(true)"}},
      {R"("properties": {"default_visible": 1})",
       R"({"visible": "no"})",
       {"w.SetVisible(false)"},
       {"w.SetVisible(false)"}},
      {R"("kind": "list")",
       R"({"items": [{"text": "a", "data": 1}]})",
       {"w.Clear()", R"(w.AddItem("a", 1))"},
       {"w.Clear()"}},
      {R"("kind": "combo")",
       R"({"items": [{"text": "a", "data": 1}]})",
       {"w.Clear()", R"(w.AddItem("a", 1))"},
       {"w.Clear()"}},
      {R"("kind": "text", "align": 2)", R"({"align": "center|vcenter|Right"})", {"w.SetAlign(5)"}, {"w.SetAlign(2)"}},
      {R"("kind": "text")", R"({"align": "left"})", {}, {}},
      {R"("autosize": [1, 2, 3, 4])",
       R"({"autosize": {"width": 9}})",
       {"w.SetAutoSize(0, 9, 0, 0)"},
       {"w.SetAutoSize(1, 2, 3, 4)"}},
      {R"("kind": "")",
       R"({"autosize": 1, "align": 2, "bitmap": "x", "items": [1], "Text": "x", "register": "autosize"})",
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    Start(std::string(R"([{"name": "w", )") + c.object + "}]");
    EXPECT_EQ(Configure("w", c.config), c.applied);
    // The value to go back to is the one from before the first time.
    EXPECT_EQ(Configure("w", c.config), c.applied);
    EXPECT_EQ(Configure("w", "{}"), c.restored);
  }
}

TEST_F(WidgetConfigTest, AKeyMayReplaceTheTreeThatIsBeingApplied) {
  Load(R"([{"name": "w", "properties": {"component-type": "smart", "tag": {"a": 1}, "text": "x", "visible": "no"}}])");
  CreateWidgets();
  const Lines lines = Take();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"(w.SetText("x"))");
  EXPECT_EQ(lines[2], "w.SetVisible(false)");
}

TEST_F(WidgetConfigTest, ReconfigurationReachesTheChildren) {
  Start(R"([{"name": "w", "properties": {"component-type": "smart", "children": [{"id": "icon", "text": "early"}]},
             "children": [{"name": "title7", "properties": {"id_template": "title"}}, {"name": ""},
                          {"name": "icon", "children": [{"name": "deep", "text": "old"}]}]}])");
  EXPECT_EQ(registry().GetSmartObject(&Raw("icon")), nullptr);
  EXPECT_EQ(Configure("w", R"({"children": [{"id": "icon", "children": [{"id": "deep", "text": "new"}]},
                               {"id": "title", "text": "a"}, {"id": "title", "text": "b"}, {"text": "c"}]})"),
            (Lines{R"(title7.SetText("a"))", R"(deep.SetText("new"))"}));
  EXPECT_EQ(Configure("w", "{}"), (Lines{R"(title7.SetText(""))", R"(deep.SetText("old"))"}));
}

TEST_F(WidgetConfigTest, DefaultVisibility) {
  Start(R"([{"name": "w"}])");
  EXPECT_FALSE(Widget("w").IsDefaultVisible());
  const std::pair<CQMVar, bool> cases[] = {{1, true}, {"yes", true}, {2, false}, {"1", false}, {"YES", false}};
  for (const auto& [value, expected] : cases) {
    Raw("w").SetProperties(VarMap({{"default_visible", value}}));
    EXPECT_EQ(Widget("w").IsDefaultVisible(), expected) << value.GetString();
  }
}

TEST_F(WidgetConfigTest, FitsInRectMeasuresFromRoot) {
  Start(R"({"name": "ROOT", "pos": [500, 500], "children": [
            {"name": "p", "pos": [10, 20], "children": [{"name": "w", "pos": [1, 2], "size": [30, 40]}]}]})");
  EXPECT_TRUE(Widget("w").FitsInRect({11, 22, 41, 62}, 0));
  for (const Rect& rect : {Rect{12, 22, 41, 62}, Rect{11, 23, 41, 62}, Rect{11, 22, 40, 62}, Rect{11, 22, 41, 61}}) {
    EXPECT_FALSE(Widget("w").FitsInRect(rect, 0));
  }
}

class TriggerBoxTest : public WidgetFixture {
 protected:
  /// The box "t" with these properties, a visible object "on" and a hidden one "off".
  void StartBox(const std::string& properties) {
    Start(R"([{"name": "on"}, {"name": "off", "visible": false},
              {"name": "t", "properties": {"component-type": "trigger", )" +
          properties + "}}]");
  }
};

TEST_F(TriggerBoxTest, EachListRunsOnItsOwnOccasionOnly) {
  const auto raise = [&](Event event, const char* param) {
    return [=, this] { EXPECT_EQ(Raw("t").Raise(event, Json(param)), kNotHandled); };
  };
  const std::pair<std::string, std::function<void()>> occasions[] = {
      {"mouseover", raise(Event::PointerEnter, "[]")},
      {"mouseout", raise(Event::PointerLeave, "[]")},
      {"click", raise(Event::Click, "[]")},
      {"dblclick", raise(Event::DoubleClick, "[]")},
      {"show", [&] { Handle("t").SetVisible(true); }},
      {"hide", [&] { Handle("t").SetVisible(false); }},
      {"show", raise(Event::Resize, R"({"what": "show", "value": 2})")},
      {"hide", raise(Event::Resize, R"({"what": "show", "value": 0})")},
      {"enable", [&] { Handle("t").SetEnabled(true); }},
      {"disable", [&] { Handle("t").SetEnabled(false); }},
      {"", raise(Event::Resize, R"({"what": "Show", "value": 1})")},
  };
  for (const auto& listed : occasions) {
    for (const auto& [occasion, happen] : occasions) {
      StartBox("\"showon" + listed.first + R"(": ["missing", "on", "off"], "hideon)" + listed.first + R"(": ["on"])");
      happen();
      const bool runs = occasion == listed.first && !occasion.empty();
      EXPECT_EQ(Take("o..."), (runs ? Lines{"off.SetVisible(true)", "on.SetVisible(false)"} : Lines{}))
          << listed.first << " on " << occasion;
    }
  }
}

TEST_F(TriggerBoxTest, HoverListsAreUndoneOnLeaving) {
  StartBox(R"("showonhover": ["off"], "hideonhover": ["on"], "showonmouseover": "not a list")");
  Raw("t").Raise(Event::PointerEnter);
  Raw("t").Raise(Event::PointerLeave);
  EXPECT_EQ(Take(),
            (Lines{"off.SetVisible(true)", "on.SetVisible(false)", "off.SetVisible(false)", "on.SetVisible(true)"}));
}

TEST_F(TriggerBoxTest, ClicksToggleEnableAndPassOn) {
  StartBox(R"("toggleonclick": ["on"], "enableonclick": ["on"], "disableonclick": ["off"], "clickonclick": ["off"],
              "toggleondblclick": ["on"], "enableondblclick": ["off"], "disableondblclick": ["on"],
              "clickondblclick": ["on"], "dblclickondblclick": ["off"])");
  Raw("t").Click({3, 4});
  EXPECT_EQ(Take(), (Lines{"on.SetVisible(false)", "on.SetEnabled(true)", "off.SetEnabled(false)",
                           "off.SendEvent(513, [3,4])"}));
  Raw("t").Raise(Event::DoubleClick, Json("[5, 6]"));
  EXPECT_EQ(Take(), (Lines{"on.SetVisible(true)", "off.SetEnabled(true)", "on.SetEnabled(false)",
                           "on.SendEvent(513, [5,6])", "off.SendEvent(515, [5,6])"}));
}

TEST_F(TriggerBoxTest, ShowingAndHidingRunTheirListsInOrder) {
  StartBox(R"("objects": ["off"], "enableonshow": ["on"], "disableonhide": ["on"], "hideondisable": ["on"],
              "applyonshow": [{"target_id": "missing", "pos": [9, 9]}, {"target_id": "on", "pos": [1, 2], "size": [3, 4]}],
              "applyonhide": [{"visible": "yes"}, {"target_id": "off", "visible": "Yes"}])");
  Handle("t").SetVisible(true);
  EXPECT_EQ(Take(), (Lines{"t.SetVisible(true)", "off.SetVisible(true)", "on.SetEnabled(true)", "on.SetPosition(1, 2)",
                           "on.SetSize(3, 4)"}));
  Handle("t").SetVisible(false);
  EXPECT_EQ(Take(), (Lines{"t.SetVisible(false)", "off.SetVisible(false)", "on.SetEnabled(false)", "t.SetVisible(true)",
                           "off.SetVisible(false)"}));
  Handle("t").SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"on.SetVisible(false)", "t.SetEnabled(false)"}));
}

TEST_F(TriggerBoxTest, ATargetUnderTheBoxWinsAndLaterListsAreNotSeen) {
  Start(R"([{"name": "x"}, {"name": "t", "properties": {"component-type": "trigger", "hideonclick": ["x"]},
                            "children": [{"name": "x"}]}])");
  Handle("t").SetProperties(Json(R"({"hideonclick": ["ROOT"]})"));
  Raw("t").Click();
  EXPECT_FALSE(Raw("t/x").IsVisible());
  EXPECT_TRUE(Raw("x").IsVisible() && Raw("ROOT").IsVisible());
}

TEST_F(TriggerBoxTest, NoListRunsWhenTheHostRefuses) {
  struct Refusing : CSmartObject {
    using CSmartObject::CSmartObject;
    int SetVisible(bool) override { return 7; }
  };
  StartBox(R"("objects": ["off"])");
  Refusing refusing(Raw("t"), owner());
  EXPECT_EQ(CTriggerBox(refusing, owner()).SetVisible(true), 7);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerBoxTest, ListsThatFormACycleEnd) {
  Start(R"([{"name": "a", "properties": {"component-type": "trigger", "forceshowhide": 1, "objects": ["b"]}},
            {"name": "b", "properties": {"component-type": "trigger", "forceshowhide": 1, "objects": ["a"]}}])");
  for (int round = 0; round < 2; ++round) {
    Handle("a").SetVisible(true);
    EXPECT_EQ(Take(), (Lines{"a.SetVisible(true)", "b.SetVisible(true)", "a.SetVisible(true)"}));
  }

  StartBox(R"("hideonshow": ["t"], "showonhide": ["t"])");
  Handle("t").SetVisible(true);
  EXPECT_EQ(Take(), (Lines{"t.SetVisible(true)", "t.SetVisible(false)", "t.SetVisible(true)"}));
}

}  // namespace
}  // namespace vendrel

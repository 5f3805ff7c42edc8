#include <stdexcept>
#include <string>
#include <vector>

#include "core/web.h"
#include "host/browser_object.h"
#include "host/object_content.h"
#include "host/object_group.h"
#include "host/object_tree.h"
#include "host/skin_values.h"
#include "host/smart_message_box.h"
#include "sandbox/host/browser.h"
#include "tests/support/widget_fixture.h"

namespace vendrel {
namespace {

class HandlesTest : public WidgetFixture {};

TEST_F(HandlesTest, EngineHandlesCountTheirReferences) {
  CEngine first(owner());
  CEngine copy = first;
  const CEngine moved = std::move(first);
  EXPECT_EQ(host().engine().references(), 2);

  // Once the module has left, a handle made before reaches nothing, but keeps its reference until it dies.
  owner().closed = true;
  EXPECT_FALSE(moved);
  EXPECT_EQ(moved.get(), nullptr);
  copy = CEngine(owner());
  EXPECT_FALSE(copy);
  EXPECT_EQ(host().engine().references(), 1);
}

TEST_F(HandlesTest, OnlyAMissingOptionGivesItsFallback) {
  host().engine().Setting("empty") = "";
  host().engine().Setting("number") = 5;
  const CEngine engine(owner());
  EXPECT_EQ(engine.GetStringOption("empty", "x"), "");
  EXPECT_EQ(engine.GetStringOption(std::string_view("numbers").substr(0, 6), "x"), "5");
  EXPECT_EQ(engine.GetStringOption("missing", "x"), "x");
  EXPECT_EQ(CEngine().GetStringOption("number", "x"), "x");
}

// The host sees a wait end only when it saw it begin, wherever the module leaves: the fixture fails an EndWait without
// a BeginWait, and a BeginWait left open.
TEST_F(HandlesTest, WaitScopeBracketsItsWork) {
  const Lines both{"engine.BeginWait(2, 100)", "engine.EndWait()"};
  const struct {
    const char* leaves;  ///< The host call inside which the module leaves; null for none.
    bool closes_meanwhile;
    Lines seen;
  } kCases[] = {
      {nullptr, false, both},
      {nullptr, true, both},
      {"AddRef", false, {}},
      {"BeginWait", false, both},
  };
  for (const auto& [leaves, closes_meanwhile, seen] : kCases) {
    SCOPED_TRACE(leaves ? leaves : "nowhere");
    owner().closed = false;
    transcript().SetCallWatcher([&, leaves = leaves](sandbox::Callee, std::string_view operation) {
      if (leaves && operation == leaves) owner().closed = true;
    });
    {
      const CWaitScope wait(owner());
      if (closes_meanwhile) owner().closed = true;
    }
    transcript().SetCallWatcher(nullptr);
    EXPECT_EQ(Take(), seen);
    EXPECT_EQ(host().Audit(), "");
  }
}

TEST_F(HandlesTest, AMissingObjectIsSafeToUse) {
  Start(R"([{"name": "a"}])");
  const CChromiumBrowserObject missing(owner(), "nowhere");
  EXPECT_FALSE(missing || missing.SetVisible(true) || missing.SetChecked(true) || missing.ExecuteScript("x"));
  EXPECT_FALSE(missing.IsVisible() || missing.GetWindowObject() || missing.GetMessageBoxObject());
  EXPECT_FALSE(missing.Find("a") || missing.Parent() || missing.Child(0));
  EXPECT_TRUE(missing.GetProperty("x").IsNull());
  EXPECT_EQ(missing.GetText(), "");
  EXPECT_TRUE(missing.GetWideText().empty());
  missing.Show();
  missing.Activate();
  missing.OpenUrl("x");
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(HandlesTest, AClosedModuleCallsNothingOfTheHost) {
  Start(R"([{"name": "a", "kind": "effect"}])");
  const CObjects group(owner(), "a", CObjects::kKeepNoEngine);
  const CObjectLN twins(owner(), "a");
  owner().closed = true;
  const auto calls = host().call_count();

  EXPECT_FALSE(CObject(owner(), "a") || CObject(owner(), &Raw("a")) || CObject(owner(), "a", &Raw("ROOT")));
  EXPECT_TRUE(CObjects(owner(), "*").empty());
  EXPECT_FALSE(CObjectLN(owner(), "a").SetVisible(true));
  EXPECT_FALSE(CFadeObject(owner(), "a").Fade(0, true, true));
  group.SetVisible(false);
  group.StartAnimations(true);
  twins.SetText("x");
  { const CWaitScope wait(owner()); }
  EXPECT_EQ(host().call_count(), calls);
}

// A handler that was running when the module left goes on with what it had made before; none of that reaches the host.
TEST_F(HandlesTest, WhatWasMadeBeforeTheModuleLeftReachesNothing) {
  struct Made {
    CEngine engine;
    CGraphObject plain;
    CObject widget;
    IGraphObject* proxy;
    CHostInterface<IWindowObject> box_window;
    CHostInterface<IScrollBarObject> bar;
    IGraphObject* slide;
    IButtonObject* smart_button;
    IComboBoxObject* combo;
    CHostObject light;
    CLightEngine light_engine;
    const IGraphObject* identity;
  };
  const struct {
    const char* what;
    void (*use)(const Made& made);
  } kCases[] = {
      {"engine", [](const Made& made) { made.engine->VarsChanged(); }},
      {"engine option", [](const Made& made) { EXPECT_EQ(made.engine.GetStringOption("x", "y"), "y"); }},
      {"object setter", [](const Made& made) { EXPECT_FALSE(made.plain.SetText("x")); }},
      {"object arrow", [](const Made& made) { made.plain->SetVisible(false); }},
      {"object script", [](const Made& made) { EXPECT_FALSE(made.plain.ExecuteScript("x")); }},
      {"object interface", [](const Made& made) { EXPECT_FALSE(made.plain.GetBrowserObject()); }},
      {"widget handle", [](const Made& made) { EXPECT_FALSE(made.widget.SetVisible(true) || made.widget.host()); }},
      {"widget", [](const Made& made) { made.proxy->SetText("x"); }},
      {"widget's interface", [](const Made& made) { EXPECT_FALSE(QueryInterface<IBitmapObject>(made.proxy)); }},
      {"message box window", [](const Made& made) { made.box_window->SetWindowSize(1, 2); }},
      {"scroll bar", [](const Made& made) { made.bar->SetRange(25); }},
      {"slide animation", [](const Made& made) { made.slide->SetVisible(true); }},
      {"smart button's interface", [](const Made& made) { made.smart_button->SetChecked(true); }},
      {"combo box's interface", [](const Made& made) { made.combo->Clear(); }},
      {"light handle",
       [](const Made& made) {
         EXPECT_STREQ(made.light->GetName(), "");
         EXPECT_FALSE(HostChildOf(made.light, 0) || HostParentOf(made.light));
       }},
      {"light engine", [](const Made& made) { EXPECT_EQ(made.light_engine->GetTime(), 0U); }},
      {"name", [](const Made& made) { EXPECT_EQ(NameOf(*made.light.owner(), made.identity), ""); }},
      {"widget or host object",
       [](const Made& made) { EXPECT_EQ(ToHostObject(*made.light.owner(), made.identity), made.identity); }},
  };
  for (const auto& [what, use] : kCases) {
    SCOPED_TRACE(what);
    Start(R"([{"name": "page", "kind": "chromium"}, {"name": "t", "kind": "bitmap",
                "properties": {"component-type": "smart"}},
              {"name": "box", "kind": "window", "properties": {"component-type": "messagebox"}},
              {"name": "bar", "kind": "scrollbar effect", "visible": false, "properties": {
                "component-type": "smartscrollbar", "show": {"easing": "linear"}}},
              {"name": "slide", "kind": "effect", "visible": false, "properties": {
                "component-type": "slidebox", "show": {"easing": "linear"}}, "children": [{"name": "inside"}]},
              {"name": "sb", "kind": "check", "properties": {"component-type": "smartbutton"}},
              {"name": "c", "properties": {"component-type": "combobox"},
               "children": [{"name": "c_text", "kind": "text"}, {"name": "c_options", "kind": "list"}]}])");
    const CObject box(owner(), "box");
    const Made made{CEngine(owner()),
                    CGraphObject(owner(), "page"),
                    CObject(owner(), "t"),
                    CObject(owner(), "t").operator->(),
                    box.GetWindowObject(),
                    CObject(owner(), "bar").GetScrollBarObject(),
                    CObject(owner(), "slide").operator->(),
                    CObject(owner(), "sb").GetButtonObject().operator->(),
                    CObject(owner(), "c").GetComboBoxObject().operator->(),
                    CHostObject(owner(), &Raw("slide")),
                    LightEngine(owner()),
                    &Raw("inside")};
    ASSERT_TRUE(made.proxy && made.box_window && made.bar && made.slide && made.smart_button && made.combo &&
                made.light && made.light_engine);
    made.bar->SetPageSize(10);
    Take();
    owner().closed = true;
    const auto calls = host().call_count();
    use(made);
    EXPECT_EQ(host().call_count(), calls);
    EXPECT_EQ(Take(), Lines{});
  }
}

TEST_F(HandlesTest, LookupsHandOutTheWidget) {
  Start(R"([{"name": "inner"}, {"name": "odd", "properties": {"component-type": "unknown"}},
            {"name": "box", "properties": {"component-type": "trigger"}, "children": [{"name": "inner"}]}])");
  const CObject box(owner(), "box");
  EXPECT_NE(box.get(), &Raw("box"));
  EXPECT_EQ(box.host(), &Raw("box"));
  EXPECT_EQ(box.GetName(), "box");
  EXPECT_EQ(box->GetInterface(InterfaceId::Object), box.get());
  EXPECT_EQ(CObject(owner(), box.get()).host(), &Raw("box"));
  EXPECT_EQ(CObject(owner(), "inner", box.get()).get(), &Raw("box/inner"));
  EXPECT_EQ(CObjects(owner(), "in*", 0, box.get()).size(), 1u);
  EXPECT_EQ(box.Find("inner").Parent().get(), box.get());
  EXPECT_EQ(CGraphObject(owner(), "box").get(), &Raw("box"));
  EXPECT_EQ(CObject(owner(), "odd").get(), &Raw("odd"));
}

TEST_F(HandlesTest, OnlyLateObjectsUnderTheOwnRootGetWidgets) {
  Start("[]");
  host().skin().Add("ROOT", R"({"name": "late", "properties": {"component-type": "smart", "text": "hello"}})");
  host().skin().AddOtherModule(Json(R"({"name": "ROOT", "children": [
      {"name": "theirs", "properties": {"component-type": "smart", "text": "hello"}}]})"));

  EXPECT_EQ(CObject(owner(), "late").GetText(), "hello");
  EXPECT_FALSE(CObject(owner(), "theirs", nullptr));
  EXPECT_EQ(CObject(owner(), "theirs", nullptr, /*all_modules=*/true).get(), &Raw("other:theirs"));
  EXPECT_EQ(CObjects(owner(), kRootName, CObjects::kAllModules).size(), 2u);
}

TEST_F(HandlesTest, GroupsHoldEveryMatch) {
  for (int i = 0; i < 40; ++i) host().skin().Add("ROOT", R"({"name": "item)" + std::to_string(i) + "\"}");
  const CObjects all(owner(), "item*", CObjects::kKeepNoEngine);
  ASSERT_EQ(all.size(), 40u);
  EXPECT_EQ(all[39], &Raw("item39"));
  EXPECT_EQ(host().engine().references(), 0);
  EXPECT_EQ(CObjects(owner(), "item3*").size(), 11u);
}

TEST_F(HandlesTest, GroupOperationsGoThroughWidgets) {
  Start(R"([{"name": "g1", "kind": "effect"}, {"name": "hint"},
            {"name": "g2", "properties": {"component-type": "trigger", "objects": ["hint"]}}])");
  const CObjects group(owner(), "g*");
  group.SetVisible(false);
  group.ResetAnimations();
  group.StartAnimations(true);
  EXPECT_EQ(Take(), (Lines{"g1.SetVisible(false)", "g2.SetVisible(false)", "hint.SetVisible(false)", "g1.Reset(0)",
                           "g1.Play(true)"}));
}

TEST_F(HandlesTest, TwinsAreFoundPerLayout) {
  Start(R"([{"name": "outside"},
            {"name": "normal_mode", "children": [{"name": "both", "children": [{"name": "leaf"}]}, {"name": "one"}]},
            {"name": "fullscreen_mode", "children": [{"name": "both"}]}])");
  const CObjectLN both(owner(), "both");
  both.SetText("x");
  EXPECT_EQ(Raw("fullscreen_mode/both").attributes().text, "x");
  EXPECT_EQ(Take().size(), 2u);
  both.SetVisible(false, {0});
  both.SetVisible(false, {0, 3, 0});
  EXPECT_EQ(Take(), Lines{"leaf.SetVisible(false)"});

  EXPECT_FALSE(CObjectLN(owner(), "outside").Get());
  EXPECT_TRUE(CObjectLN(owner(), "one").SetVisible(true));
  owner().screen_mode = ScreenMode::FullScreen;
  EXPECT_FALSE(CObjectLN(owner(), "one").SetVisible(true));
  EXPECT_STREQ(GetScreenModeName(owner()), "fullscreen_mode");
  EXPECT_STREQ(GetScreenModeName(owner(), static_cast<ScreenMode>(2)), "");
}

TEST_F(HandlesTest, WithoutANormalLayoutItsTwinMayLieAnywhere) {
  Start(R"([{"name": "outside"}])");
  EXPECT_EQ(CObjectLN(owner(), "outside").Get(ScreenMode::Normal), &Raw("outside"));
  EXPECT_FALSE(CObjectLN(owner(), "outside").Get(ScreenMode::FullScreen));
}

TEST_F(HandlesTest, FadeUsesTheOwnOrTheParentsTimeline) {
  Start(R"([{"name": "fx", "kind": "effect", "children": [{"name": "inner"}]}, {"name": "plain"}])");
  EXPECT_TRUE(CFadeObject(owner(), "inner").Fade(400, false, false));
  EXPECT_EQ(Take(), (Lines{"fx.SetTimeline(0, 400, 1000)", "fx.OpenChannel(7)", "fx.OpenChannel(8)",
                           "fx.AddKey(7, 0, 1, true)", "fx.AddKey(8, 0, 1, false)", "fx.AddKey(7, 400, 0, true)",
                           "fx.AddKey(8, 400, 0, false)", "fx.SetTime(0)", "fx.Play(true)"}));

  EXPECT_TRUE(CFadeObject(owner(), "fx").Fade(-5, true, true));
  EXPECT_EQ(Take(),
            (Lines{"fx.SetTimeline(0, 0, 1000)", "fx.OpenChannel(11)", "fx.OpenChannel(8)", "fx.AddKey(11, 0, 0, true)",
                   "fx.AddKey(8, 0, 1, false)", "fx.SetTime(0)", "fx.Play(false)"}));

  EXPECT_FALSE(CFadeObject(owner(), "plain").Fade(400, true, true));
  EXPECT_FALSE(CFadeObject(owner(), kRootName).Fade(400, true, true));
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(HandlesTest, TreeQuestions) {
  Start(R"([{"name": "a", "pos": [100, 200], "properties": {"component-type": "smart"}, "children": [
              {"name": "b", "pos": [10, 20], "children": [{"name": "b", "pos": [1, 2]}]}]}, {"name": "c"}])");
  IGraphObject* leaf = &Raw("b/b");
  EXPECT_EQ(FindAncestorByName(owner(), leaf, "b"), &Raw("b"));
  EXPECT_EQ(FindAncestorByName(owner(), &Raw("a"), "a"), nullptr);

  for (const IGraphObject* ancestor : {Handle("a").get(), Handle("a").host()}) {
    EXPECT_TRUE(IsDescendantOf(owner(), leaf, ancestor) && IsDescendantOfViaLookup(owner(), leaf, ancestor));
    EXPECT_FALSE(IsDescendantOf(owner(), &Raw("c"), ancestor) || IsDescendantOfViaLookup(owner(), &Raw("c"), ancestor));
    EXPECT_EQ(GetPositionRelativeTo(owner(), ancestor, leaf), (Point{11, 22}));
  }
  EXPECT_TRUE(IsDescendantOf(owner(), leaf, leaf));
  EXPECT_FALSE(IsDescendantOf(owner(), leaf, nullptr) || IsDescendantOf(owner(), nullptr, nullptr));
  EXPECT_EQ(GetPositionRelativeTo(owner(), leaf, leaf), Point{});
  EXPECT_EQ(GetPositionRelativeTo(owner(), &Raw("c"), leaf), (Point{111, 222}));
}

TEST_F(HandlesTest, SkinValues) {
  EXPECT_EQ(VarToColor(Json("65280")), 0x00FF00u);
  EXPECT_EQ(VarToColor(Json("[1, 2, 3]")), 0x030201u);
  EXPECT_EQ(VarToColor(Json("[300, -1]")), 0x00FF2Cu);
  EXPECT_EQ(VarToColor(Json(R"("255")")), 0u);
  EXPECT_EQ(VarToRect(Json(R"([1, "2", 3])")), (Rect{1, 2, 3, 0}));

  Point point;
  SelectAxis(point, /*vertical=*/true) = SelectAxis(Size{3, 4}, /*vertical=*/false);
  EXPECT_EQ(point, (Point{0, 3}));
}

TEST_F(HandlesTest, MessagesMatchByKeyAndOptionalValue) {
  const sandbox::Var params = Json(R"({"id": 7})");
  EXPECT_TRUE(NotificationMatches(params, "id", "7") && NotificationMatches(params, "id", ""));
  EXPECT_FALSE(NotificationMatches(params, "id", "8") || NotificationMatches(params, "other", ""));
}

TEST_F(HandlesTest, TypeTextTypesEachUnit) {
  Start(R"([{"name": "field", "kind": "edit"}])");
  TypeText("1\xE2\x82\xAC", Handle("field").GetEditObject());
  TypeText("x", {});
  EXPECT_EQ(Take("field.TypeChar(...)").size(), 2u);
  EXPECT_EQ(Handle("field").GetText(), "1\xE2\x82\xAC");
}

TEST_F(HandlesTest, ABitmapsVariantIsTriedFirst) {
  Start(R"({"name": "ROOT", "host": {"bitmaps": {"logo": [4, 4], "logo_de": [8, 8]}},
            "children": [{"name": "b", "kind": "bitmap"}]})");
  EXPECT_TRUE(SetObjectBitmap(Handle("b"), "logo", "de"));
  EXPECT_EQ(Take(), Lines{R"(b.SetBitmap("logo_de", true))"});
  EXPECT_TRUE(SetObjectBitmap(Handle("b"), "logo", "fr"));
  EXPECT_EQ(Take(), (Lines{R"(b.SetBitmap("logo_fr", true))", R"(b.SetBitmap("logo", true))"}));
  EXPECT_FALSE(SetObjectBitmap(Handle("b"), "missing"));
  EXPECT_FALSE(SetObjectBitmap(Handle("ROOT"), "logo"));
}

TEST_F(HandlesTest, AMessageReachesThePageEscaped) {
  Start(R"({"name": "ROOT", "host": {"server": "cdn.example", "settings": {"errormessage_customersupport": "help"}},
            "children": [{"name": "page", "kind": "browser"}]})");
  const auto script = [](const std::string& literal) {
    return Lines{"page.ExecuteScript(" + sandbox::Quote("try { setText(\"" + literal + "\");}catch(e){;}") + ")"};
  };
  EXPECT_TRUE(SetBrowserMessageText(Handle("page"), R"(");evil(")", ""));
  EXPECT_EQ(Take(), script(R"(\");evil(\")"));
  EXPECT_TRUE(SetBrowserMessageText(Handle("page"), "[datadir]", "[message] [customersupport][downloadurl] [datadir]"));
  EXPECT_EQ(Take(), script("[datadir] help " + EscapeJsString("http://cdn.example/data/")));

  Raw("page").As<sandbox::Browser>().SetResult(-1);
  EXPECT_FALSE(SetBrowserMessageText(Handle("page"), "x", ""));
  EXPECT_FALSE(SetBrowserMessageText(Handle("ROOT"), "x", ""));
}

class RecordingHandler : public CChromiumBrowserHandler {
 public:
  std::vector<std::u16string> heard;

 private:
  void OnBrowserCreated() override { heard.push_back(u"created"); }
  void OnLoadEnd(const std::u16string& url, int) override { heard.push_back(u"load " + url); }
  void OnText(const std::u16string& text) override { heard.push_back(u"text " + text); }
  void OnTextPair(const std::u16string& first, const std::u16string& second) override {
    heard.push_back(first + u"=" + second);
  }
  void OnFunctionCall(const CChromiumBrowserFunction& call) override {
    heard.push_back(call.name());
    EXPECT_EQ(call.GetArgument(1, "none"), "b");
    EXPECT_EQ(call.GetArgument(2, "none"), "none");
    EXPECT_EQ(call.GetArg(-1), nullptr);
  }
};

class BrowserBridgeTest : public WidgetFixture {
 protected:
  BrowserBridgeTest() { Start(R"([{"name": "page", "kind": "chromium"}, {"name": "plain", "kind": "browser"}])"); }

  CChromiumBrowserObject Page() { return {owner(), "page"}; }
};

TEST_F(BrowserBridgeTest, ShowAndEnableCallTheHostOnlyForAChange) {
  Page().Show();
  Page().Enable();
  Page().Hide();
  Page().Hide();
  Page().Disable();
  Page().Disable();
  EXPECT_EQ(Take(), (Lines{"page.SetVisible(false)", "page.SetEnabled(false)"}));
}

TEST_F(BrowserBridgeTest, CallbacksReachTheHooks) {
  RecordingHandler handler;
  Page().AddHandler(&handler);
  auto& page = Raw("page").As<sandbox::Browser>();
  page.ReportCreated();
  page.FinishLoad("here", 200);
  page.ReportText("hi");
  page.ReportTextPair("k", "v");
  page.CallNative("f", {"a", "b"});
  EXPECT_TRUE(handler.heard == (std::vector<std::u16string>{u"created", u"load here", u"text hi", u"k=v", u"f"}));
}

TEST(BrowserHandler, StopsExceptionsAndLogsThem) {
  struct ThrowingHandler : CChromiumBrowserHandler {
    void OnBrowserCreated() override { throw std::runtime_error("broken"); }
    void OnLoadEnd(const std::u16string&, int) override { throw 1; }
    void OnText(const std::u16string&) override { OnBrowserCreated(); }
    void OnFunctionCall(const CChromiumBrowserFunction&) override { OnBrowserCreated(); }
    void OnTextPair(const std::u16string&, const std::u16string&) override { OnBrowserCreated(); }
  };
  sandbox::Host host(R"({"name": "ROOT", "kind": "chromium"})");
  {
    TestOwner owner(host);
    ThrowingHandler handler;
    CChromiumBrowserObject(owner, kRootName).AddHandler(&handler);
    auto& page = host[kRootName].As<sandbox::Browser>();
    page.ReportCreated();
    page.FinishLoad("here", 200);
    page.ReportText("hi");
    page.CallNative("f", {});
    page.ReportTextPair("k", "v");
  }
  EXPECT_EQ(host.Audit(),
            "Unhandled exception in OnBrowserCreated: broken\n"
            "Unhandled exception in OnLoadEnd: unknown exception\n"
            "Unhandled exception in OnText: broken\n"
            "Unhandled exception in OnFunctionCall: broken\n"
            "Unhandled exception in OnTextPair: broken\n");
}

TEST_F(BrowserBridgeTest, EachRegistrationEndsOnceAndInItsOwnWay) {
  {
    RecordingHandler added;
    RecordingHandler never_registered;
    Page().AttachHandler(&added);
    Page().AddHandler(&added);
    Page().AddHandler(nullptr);
    CChromiumBrowserObject(owner(), "plain").AddHandler(&never_registered);
  }
  EXPECT_EQ(Take(),
            (Lines{"page.AttachHandler()", "page.DetachHandler()", "page.AddHandler()", "page.RemoveHandler()"}));
  {
    RecordingHandler handler;
    Page().AddHandler(&handler);
    handler.Unregister();
    handler.Unregister();
  }
  EXPECT_EQ(Take(), (Lines{"page.AddHandler()", "page.RemoveHandler()"}));
}

TEST_F(BrowserBridgeTest, APackOpensOnlyInABrowser) {
  CURLPack pack;
  pack.Load(VarList({"a?u=1|pin=2", "b"}), VarList({2, 1}));
  EXPECT_TRUE(OpenUrls(CObject(owner(), "plain"), pack));
  EXPECT_EQ(Take(), (Lines{R"(engine.WriteLog(4, "Access vendrel/url: a?u=1"))",
                           R"(plain.Navigate([[{"post":"","url":"b"}],[{"post":"pin=2","url":"a?u=1"}]]))"}));

  CURLPack refused;
  refused.urls = {"javascript:x"};
  EXPECT_FALSE(OpenUrls(CObject(owner(), "plain"), refused));
  EXPECT_FALSE(OpenUrls(CObject(owner(), "plain"), CURLPack()));
  EXPECT_FALSE(OpenUrls(CObject(owner(), kRootName), pack));
  EXPECT_FALSE(OpenUrls(CObject(), pack));
  EXPECT_EQ(Take(), Lines{R"(engine.WriteLog(2, "Not opened, no web address: javascript:x"))"});

  Raw("plain").As<sandbox::Browser>().SetResult(1);
  EXPECT_FALSE(OpenUrls(CObject(owner(), "plain"), pack));
}

// The host may hand the module over to another one from inside any call; the rest of the work then reaches nothing.
TEST_F(BrowserBridgeTest, ALeaveInsideALogLineEndsTheOpening) {
  host().engine().Configure(Json(R"({"log_level": 5})"));
  CURLPack pack;
  pack.urls = {"http://127.0.0.1/?a", "http://127.0.0.1/?b"};
  for (const char* leave_inside : {R"(engine.WriteLog(4, "Access vendrel/url: http://127.0.0.1/?a"))",
                                   R"(engine.WriteLog(5, "Access vendrel/url (IP:Port): 127.0.0.1:80"))"}) {
    SCOPED_TRACE(leave_inside);
    owner().closed = false;
    transcript().SetWatcher([&](const std::string& line) {
      if (line == leave_inside) owner().closed = true;
    });
    EXPECT_FALSE(OpenUrls(CObject(owner(), "plain"), pack));
    transcript().SetWatcher(nullptr);
    const Lines written = Take();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), leave_inside) << "nothing more reached the host";
  }
}

TEST_F(BrowserBridgeTest, ARegistrationMadeBeforeALeaveIsTakenBackAfterIt) {
  {
    RecordingHandler before;
    Page().AddHandler(&before);
    owner().closed = true;
    RecordingHandler after;
    Page().AddHandler(&after);
  }
  EXPECT_EQ(Take(), (Lines{"page.AddHandler()", "page.RemoveHandler()"}));
}

}  // namespace
}  // namespace vendrel

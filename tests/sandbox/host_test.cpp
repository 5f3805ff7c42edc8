#include "sandbox/host/host.h"

#include <gtest/gtest.h>

#include <thread>

#include "sandbox/host/browser.h"
#include "vendrel/control_objects.h"
#include "vendrel/effect_object.h"

namespace vendrel::sandbox {
namespace {

// Two objects are called "item", under different parents, and "item_b" starts the same way, so
// searches can tell parents, exact names and patterns apart. The tests also rely on the kinds
// given here.
constexpr char kSkin[] = R"({"name": "ROOT", "children": [
    {"name": "left", "children": [{"name": "item", "kind": "check"}, {"name": "item_b", "kind": "edit"}]},
    {"name": "right", "kind": "effect", "children": [{"name": "item", "kind": "image", "size": [2, 1]}]},
    {"name": "page", "kind": "chromium"}]})";

class StandInHost : public testing::Test {
 protected:
  StandInHost() {
    host_.SetEventSink([this](IGraphObject* source, Event event, const IQMVar&) {
      // A click on "item" at time 0 adds "item:513@0 ". The space at the end belongs to the entry,
      // so expected strings end with one too.
      events_ += source->GetName() + (':' + Show(event)) + '@' + Show(host_.clock().elapsed()) + ' ';
      return kHandled;
    });
  }

  int Count(const char* pattern, IGraphObject* parent, bool all_modules = false) {
    IGraphObject* first = nullptr;
    // There is room for one object only, yet the result counts all matches, which is how a test
    // can expect 3.
    return host_.engine().FindObjects(pattern, parent, &first, 1, false, true, all_modules);
  }

  Host host_{kSkin};
  std::string events_;
};

TEST(SandboxJson, WritesWhatItReads) {
  for (const char* text : {R"({"a":[1,2.5,null],"b":{},"c":`say "hi"`})", R"("line\n\u0001`\"")", "-9000000000",
                           "[0,1,2,3,4,5,6,7,8,9,10]", R"({"1":"é"})"}) {
    // These texts are already in the writer's form, so they must come back unchanged. A text with
    // double quotes goes into back quotes, unless it also holds characters such as a back quote or
    // a line break; then it is escaped.
    EXPECT_EQ(ToJson(ParseJson(text)), text);
  }
  // Some input is read but not written back the same way: the comment is dropped, true becomes 1,
  // and the two escaped halves of a surrogate pair become one character.
  EXPECT_EQ(ToJson(ParseJson("// note\n[true, \"\\ud83d\\ude00\"]")), "[1,\"😀\"]");
  for (const char* text : {"", "{", "[1,]", "{a:1}", "\"x", "`x", "\"\\q\"", "\"\\u12\"", "1 2", "1.2.3"}) {
    EXPECT_THROW(ParseJson(text), Error) << text;
  }
}

TEST(SandboxJson, SaysWhereItFailsAndWhenTheTextEndsEarly) {
  // Line and column count from 1. A text that ends early is reported one past its last character,
  // so the 7 characters of {"a": [ give column 8. An unclosed text is reported at its opening
  // quote, and a malformed number where it starts.
  struct Case {
    const char* text;
    const char* what;
    int line;
    int column;
  };
  const Case cases[] = {
      {"{\"a\": 1,\n  \"b\" 2}", R"(expected ':' after "b")", 2, 7},
      {"[1,\n 2", "expected ',' or ']', but the text ends", 2, 3},
      {"{\"a\": [", "expected a value, but the text ends", 1, 8},
      {"", "expected a value, but the text ends", 1, 1},
      {"[1, 1.2.3]", "expected a value", 1, 5},
      {"{\"a\": \"b", "a text has no closing quote", 1, 7},
      {"\n  `b", "a text has no closing back quote", 2, 3},
      {"[1] 2", "unexpected text after the value", 1, 5},
  };
  for (const Case& c : cases) {
    try {
      ParseJson(c.text);
      ADD_FAILURE() << c.text << " was read";
    } catch (const Error& error) {
      EXPECT_EQ(std::string(error.what()), c.what) << c.text;
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_EQ(error.column(), c.column) << c.text;
    }
  }
}

TEST_F(StandInHost, SearchesDescendantsAndOtherModulesOnlyWhenAsked) {
  host_.skin().AddOtherModule(ParseJson(R"({"name": "ROOT"})"));
  EXPECT_EQ(Count("item", nullptr), 2);
  EXPECT_EQ(Count("item*", &host_["ROOT"]), 3);
  EXPECT_EQ(Count("item", &host_["right"]), 1);
  EXPECT_EQ(Count("*", &host_["left"]), 2);
  // An object is not among its own descendants.
  EXPECT_EQ(Count("left", &host_["left"]), 0);
  EXPECT_EQ(Count("ROOT", nullptr), 1);
  EXPECT_EQ(Count("ROOT", nullptr, true), 2);

  // An event sent to another module's object is written to the transcript and doesn't reach the
  // sink.
  host_["other:ROOT"].SendEvent(Event::HideBalanceChanged, Var());
  EXPECT_TRUE(host_.transcript().Has("other:ROOT.SendEvent(2155, null)"));
  EXPECT_EQ(events_, "");

  host_.skin().Remove(host_["left"]);
  // The children of "left" went with it, so the name now finds the image under "right".
  EXPECT_EQ(host_.engine().FindObject("item"), &host_["right/item"]);
}

TEST_F(StandInHost, ReadingASettingDoesNotMakeItExist) {
  // The reference can be read before the setting exists. Only writing through it makes the setting
  // exist, and an empty text is enough.
  IQMVar& setting = host_.engine().GetSetting("key");
  EXPECT_FALSE(host_.engine().HasSetting("key"));
  setting.SetString("");
  EXPECT_TRUE(host_.engine().HasSetting("key"));
}

TEST_F(StandInHost, TimersAreOneShotPerObjectAndSurviveTheWrap) {
  // 16 ticks before the 32-bit clock wraps, so both timers fall due after the wrap. Advancing by
  // 500 ends at 500 - 16 = 484.
  host_.clock().Set(0xFFFFFFF0);
  host_["left"].SetTimer(10);
  // Replaces the timer of 10, so "left" fires once, at 70, after "ROOT" at 50.
  host_["left"].SetTimer(70);
  host_["ROOT"].SetTimer(50);
  host_.Advance(500);
  EXPECT_EQ(events_, "ROOT:275@50 left:275@70 ");
  EXPECT_EQ(host_.engine().GetTime(), 484u);
}

TEST_F(StandInHost, ControlsRaiseEvents) {
  host_["item"].Click();
  EXPECT_TRUE(QueryInterface<IButtonObject>(&host_["item"])->IsChecked());
  host_["item_b"].SetText("");
  // The character takes two UTF-16 units. Each raises its own event 12, and together they become
  // one character of the text. SetText above raises none.
  for (const char16_t unit : std::u16string(u"😀")) QueryInterface<IEditObject>(&host_["item_b"])->TypeChar(unit);
  EXPECT_STREQ(host_["item_b"].GetText(), "😀");
  EXPECT_EQ(events_, "item:513@0 item_b:12@0 item_b:12@0 ");
}

TEST_F(StandInHost, AnEffectMovesItsContentForwardAndBack) {
  auto* effect = QueryInterface<IEffectObject>(&host_["right"]);
  auto* animation = QueryInterface<IAnimationObject>(&host_["right"]);
  effect->SetTimeline(0, 0.2f, 1);
  effect->OpenChannel(EffectChannel::X);
  // The later key goes in first, so the right positions below need keys ordered by time, not by
  // insertion.
  effect->GetChannel(EffectChannel::X)->AddKey(0.2f, 100, true);
  effect->GetChannel(EffectChannel::X)->AddKey(0, 0, true);
  animation->Play(true);
  host_.Advance(50);
  // 50 of 200 milliseconds is a quarter of the way from 0 to 100. The effect moves its child, not
  // itself.
  EXPECT_EQ(host_["right/item"].GetPosition().x, 25);
  host_.Advance(150);
  EXPECT_EQ(host_["right/item"].GetPosition().x, 100);
  EXPECT_FALSE(animation->IsPlaying());

  effect->SetTimeline(0, 0.2f, -1);
  animation->Play(true);
  // Far more than the effect needs: it starts at 200 and still reports its end at 400.
  host_.Advance(1000);
  EXPECT_EQ(host_["right/item"].GetPosition().x, 0);
  EXPECT_EQ(events_, "right:1525@200 right:1525@400 ");
}

TEST_F(StandInHost, FaultsTakeAwayObjectsAndInterfaces) {
  host_.faults() = {.missing_objects = {"left"}, .refused_interfaces = {{"page", InterfaceId::Chromium}}};
  // Loads the skin again, since the fixture loaded it before the faults were set. Without "left"
  // its two items are gone as well, which leaves one match.
  host_.skin().Load(ParseJson(kSkin));
  EXPECT_EQ(Count("item*", nullptr), 1);
  EXPECT_EQ(QueryInterface<IChromiumObject>(&host_["page"]), nullptr);
  // The refusal covers one interface of the object, not the others.
  EXPECT_NE(QueryInterface<IBrowserObject>(&host_["page"]), nullptr);
}

TEST(StandInImage, ShowsItsPixelsInABoundedForm) {
  Host host(R"({"name": "ROOT", "children": [{"name": "small", "kind": "image", "size": [2, 1]},
      {"name": "large", "kind": "image", "size": [4096, 4096]}, {"name": "blank", "kind": "image"}]})");
  // Changes one pixel and returns the image's state as JSON. The unlock is needed, as the audit
  // reports a lock left open.
  const auto paint = [&host](const char* name, std::size_t at, std::uint32_t pixel) {
    auto* const image = QueryInterface<IImageObject>(&host[name]);
    image->LockPixels(0, 0)[at] = pixel;
    image->UnlockPixels();
    return ToJson(host[name].State().FindChild("pixels"));
  };
  // Pixels are shown byte by byte from the lowest: 0x3328140A appears as 0a142833.
  ASSERT_EQ(paint("small", 0, 0x3328140A), R"({"count":2,"digest":"ce1fc7b77dfcb31e","first":"0a142833 00000000"})");
  EXPECT_EQ(ToJson(host["blank"].State().FindChild("pixels")), R"({"count":0,"digest":"cbf29ce484222325","first":""})");

  // The last of 16777216 pixels. Changing it must change the result, so the digest has to take in
  // the whole image while the text keeps its length.
  constexpr std::size_t kLast = std::size_t{4096} * 4096 - 1;
  const std::string before = paint("large", kLast, 1);
  const std::string after = paint("large", kLast, 2);
  EXPECT_TRUE(before.starts_with(R"({"count":16777216,"digest":")")) << before;
  EXPECT_NE(before, after);
  EXPECT_EQ(before.size(), after.size());
}

TEST(StrictHost, ReportsEachBrokenRule) {
  const std::pair<void (*)(Host&), const char*> cases[] = {
      {[](Host& host) { host.engine().AddRef(); }, "1 AddRef without Release"},
      {[](Host& host) { host.engine().Release(); }, "Release without AddRef"},
      {[](Host& host) { host.engine().BeginWait(2, 100); }, "BeginWait without EndWait"},
      {[](Host& host) { host.engine().EndWait(1); }, "EndWait without BeginWait"},
      {[](Host& host) { host["page"].As<Browser>().AddHandler(nullptr); }, "page: a handler is still registered"},
      {[](Host& host) { host["page"].As<Browser>().DetachHandler(host["page"].As<Browser>().AddHandler(nullptr)); },
       "page: DetachHandler matches no registration"},
      {[](Host& host) { QueryInterface<IImageObject>(&host["right/item"])->LockPixels(0, 0); },
       "item: LockPixels without UnlockPixels"},
      {[](Host& host) { std::thread([&] { host.engine().GetTime(); }).join(); }, "call from the wrong thread: GetTime"},
      {[](Host& host) { host.SetModuleReleased(true), host["ROOT"].GetName(); }, "call after Release: GetName"},
      // Opening in another window is no leave. After one, what balances a call from before may still come.
      {[](Host& host) {
         // Opens a window, so the two calls after it are allowed. Once "lobby" has been entered,
         // Release still balances the earlier AddRef. The last AddRef breaks two rules, as a call
         // after leaving and as a reference never given back, hence two lines in the report.
         host.engine().LeaveModule("chat", Var::Null(), "window");
         host["ROOT"].GetName();
         host.engine().AddRef();
         host.engine().LeaveModule("lobby", Var::Null(), "");
         host.engine().Release();
         host.engine().AddRef();
       },
       "call after leaving: AddRef\n1 AddRef without Release"},
  };
  for (const auto& [misbehave, report] : cases) {
    // A new host for each case, so that no broken rule carries over into the next report.
    Host host(kSkin);
    host.transcript().SetEnabled(false);
    misbehave(host);
    // Compares the whole report, so a rule reported without cause fails the case too.
    EXPECT_EQ(host.Audit(), std::string(report) + '\n');
  }
}

}  // namespace
}  // namespace vendrel::sandbox

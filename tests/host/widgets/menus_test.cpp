/*
 * Checks menus built from a skin: opening and closing submenus, placing them, scrolling through
 * elements, saving state and showing previews. Each start routes the host's events into a menu
 * manager, and the tests then click or hover over objects and read visibility, positions and the
 * transcript. Time is simulated throughout: a sleep in the code under test advances the host's
 * clock instead of waiting, so animations and hover delays can be checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/widgets/menus/menu_manager.h"
#include "os/clock.h"
#include "tests/support/widget_fixture.h"

namespace vendrel {
namespace {

/// Writes the previews that are switched on into the transcript.
class PreviewingManager final : public CMenuManager {
 public:
  PreviewingManager(IHostOwner& owner, sandbox::Transcript& transcript)
      : CMenuManager(owner), transcript_(transcript) {}
  void OnPreview(const std::string& name, int index, CMenu&) override {
    if (!name.empty()) transcript_.Record("menus", "OnPreview", name, GetPreviewTarget(index));
  }

 private:
  // Belongs to the fixture and must outlive the manager.
  sandbox::Transcript& transcript_;
};

class MenuTest : public WidgetFixture {
 protected:
  void StartMenus(const std::string& skin) {
    menus_.reset();  // Its entries hold handles on the host that Start replaces.
    Start(skin);
    menus_ = std::make_unique<PreviewingManager>(owner(), transcript());
    menus_->Init(&Raw(kRootName));
    owner().on_event = [this](IGraphObject* source, Event event, const IQMVar& param) {
      // The manager says only whether it used the event, and that becomes the answer the host
      // sees.
      return menus_->OnEvent(source, event, param) ? kHandled : kNotHandled;
    };
    // Emptied last, so that the tests find only what they cause themselves.
    transcript().Clear();
  }

  /// A hidden menu "main" with these further properties and every kind of element, and its submenus.
  void StartTree(const std::string& properties = "") {
    // The elements differ on purpose. "more" has its button two levels down and holds an ornament
    // that is no part of the entry, "dead_end" names a submenu that does not exist, and "fixed" is
    // a menu of its own that must stay open throughout. "table" and "spin" lie outside the menus
    // and differ in that only "spin" is a button.
    StartMenus(R"([{"name": "bar", "pos": [100, 10], "children": [
      {"name": "main", "visible": 0, "pos": [20, 30], "properties": {"type": "menu")" +
               properties + R"(}, "children": [
        {"name": "more", "pos": [0, 40], "properties": {"type": "submenu", "submenuid": "sub"}, "children": [
          {"name": "frame", "children": [{"name": "more_button", "kind": "button"}]},
          {"name": "ornament", "properties": {"ignoremenuelement": 1}}]},
        {"name": "other", "properties": {"type": "submenu", "submenuid": "sub2"}},
        {"name": "dead_end", "properties": {"type": "submenu", "submenuid": "none"}},
        {"name": "help", "properties": {"type": "action", "action": "show_help"}},
        {"name": "exit", "properties": {"type": "button"}}]},
      {"name": "sub", "visible": 0, "size": [200, 100], "properties": {"type": "menu"}},
      {"name": "sub2", "visible": 0, "properties": {"type": "menu"}}]},
      {"name": "fixed", "properties": {"type": "menu"}},
      {"name": "table", "properties": {"menu_autohide": "yes"}},
      {"name": "spin", "kind": "button", "properties": {"menu_autohide": "yes"}}])");
    // Opens "main", which the skin leaves hidden.
    Menu("main").Toggle();
  }

  /// A menu "m" with the elements "e0" to "e4", two places and the scroll buttons "back" and "next".
  void StartScroller(const std::string& properties = "") {
    std::string elements;
    for (const char digit : std::string("01234")) {
      elements += R"({"kind": "effect", "properties": {"type": "null"}, "name": "e)" + std::string(1, digit) + "\"},";
    }
    // The name "nowhere" belongs to no object, so three templates leave two places, at x 10 and x
    // 20. The button "next" names animations by suffix, so p0_out takes 50 ms and p1_in 80 ms,
    // while "back" has none.
    StartMenus(R"([{"name": "m", "properties": {"type": "menu", "templates": ["p0", "nowhere", "p1"])" + properties +
               R"(}, "children": [)" + elements + R"(
      {"name": "p0", "pos": [10, 0]}, {"name": "p1", "pos": [20, 0]},
      {"name": "p0_out", "kind": "effect", "duration": 50}, {"name": "p1_in", "kind": "effect", "duration": 80},
      {"name": "back", "properties": {"type": "scrollbutton", "step": -1}},
      {"name": "next", "properties": {"type": "scrollbutton", "step": 1, "animations": ["_out", "_in"]}}]}])");
  }

  /// The digits of the visible elements in the order of their places, between "<" and ">" for the visible buttons.
  std::string Window() {
    std::string shown = Visible("back") ? "<" : "";
    // The places of p0 and p1. A visible element that lies elsewhere is left out, which makes a
    // misplaced one show up as a missing digit.
    for (const int x : {10, 20}) {
      for (const char digit : std::string("01234")) {
        const std::string name{'e', digit};
        if (Visible(name) && Raw(name).attributes().position.x == x) shown += digit;
      }
    }
    return shown + (Visible("next") ? ">" : "");
  }

  CMenu& Menu(std::string_view name) { return *menus_->FindMenu(name); }
  bool Visible(std::string_view name) { return Raw(name).attributes().visible; }

  std::unique_ptr<CMenuManager> menus_;
  std::uint32_t slept_ = 0;
  // While false, sleeping does not move the host's time, so no animation ever ends.
  bool host_animates_ = true;
  // Declared after the members that its function uses, so they exist before it and are destroyed
  // after it.
  os::ScopedSleep sleep_{[this](std::uint32_t milliseconds) {
    slept_ += milliseconds;
    if (host_animates_) host().Advance(milliseconds);
  }};
};

TEST_F(MenuTest, ClickOpensOneSubmenuAtATime) {
  StartTree();
  // The menu opens on click by default, so the pointer alone does nothing.
  EXPECT_EQ(Raw("more_button").Raise(Event::PointerEnter), kNotHandled);
  EXPECT_FALSE(Visible("sub"));
  EXPECT_EQ(Raw("more_button").Click(), kHandled);
  EXPECT_TRUE(Visible("sub"));
  EXPECT_TRUE(Handle("more_button").IsChecked());

  // A submenu that cannot be found still takes the click and plays the sound, but leaves the open
  // one alone.
  EXPECT_EQ(Raw("dead_end").Click(), kHandled);
  EXPECT_TRUE(Visible("sub"));
  EXPECT_EQ(Take(R"(game.PlaySound("menu"))").size(), 2u);

  Raw("other").Click();
  EXPECT_FALSE(Visible("sub"));
  EXPECT_FALSE(Handle("more_button").IsChecked());
  EXPECT_TRUE(Visible("sub2"));
  // Closing a menu closes its open submenu with it.
  Menu("main").Toggle();
  EXPECT_FALSE(Visible("main") || Visible("sub2"));
}

TEST_F(MenuTest, WhatClosesTheMenus) {
  const struct {
    const char* source;
    Event event;
    int keep_setting;
    bool closes;
    int answer;
  } cases[] = {
      {"help", Event::Click, 0, true, kHandled},           {"help", Event::Click, 1, false, kHandled},
      {"exit", Event::Click, 0, true, kNotHandled},        {"table", Event::Click, 0, true, kNotHandled},
      {"table", Event::Click, 1, false, kNotHandled},      {"ornament", Event::Click, 0, true, kNotHandled},
      {"spin", Event::PointerEnter, 1, true, kNotHandled}, {"table", Event::PointerEnter, 0, false, kNotHandled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << " " << c.keep_setting);
    StartTree();
    // Set after StartTree, which replaces the host and its settings.
    host().engine().Setting("keep_menus_visble") = c.keep_setting;
    Raw("more").Click();
    EXPECT_EQ(Raw(c.source).Raise(c.event), c.answer);
    EXPECT_EQ(Visible("main"), !c.closes);
    EXPECT_EQ(Visible("sub"), !c.closes);
    EXPECT_TRUE(Visible("fixed"));
    EXPECT_EQ(transcript().Has(R"(ROOT.SendEvent(2153, "show_help"))"), c.source == std::string("help"));
  }
}

TEST_F(MenuTest, SubmenuIsKeptInsideItsArea) {
  // The entry lies at (120, 80) of the skin, and the submenu's parent at (100, 10).
  const std::pair<const char*, Point> cases[] = {
      {R"(, "submenuarea": [0, 0, 1, 1])", {0, 0}},
      {R"(, "submenupos": [50, 5])", {70, 75}},
      {R"(, "submenupos": [700, 700])", {500, 490}},
      {R"(, "submenupos": [50, 5], "submenuarea": [110, 20, 150, 120])", {10, 30}},
  };
  for (const auto& [properties, position] : cases) {
    StartTree(properties);
    Raw("more").Click();
    EXPECT_EQ(Raw("sub").attributes().position, position) << properties;
  }
}

TEST_F(MenuTest, HoverMenuWaitsForThePointerToRest) {
  StartTree(R"(, "event": "onover", "onoverdelay": 300)");
  // This is 256 ms before a 32-bit clock wraps, so the wrap falls within the wait for "other".
  host().clock().Set(0xFFFFFF00);
  Raw("more").Raise(Event::PointerEnter);
  Raw("more").Raise(Event::Timer);
  host().Advance(200);
  // Entering another entry starts the wait again, so nothing opens until 300 ms after this point,
  // 500 in all.
  Raw("other").Raise(Event::PointerEnter);
  host().Advance(299);
  EXPECT_FALSE(Visible("sub") || Visible("sub2"));
  host().Advance(1);
  EXPECT_TRUE(Visible("sub2"));

  // Resting on an entry without a submenu closes the open one, and hovering plays no sound.
  Raw("help").Raise(Event::PointerEnter);
  host().Advance(300);
  EXPECT_FALSE(Visible("sub2"));
  EXPECT_EQ(Take("game..."), Lines{});
}

TEST_F(MenuTest, ScrollsByElementsOrPages) {
  const struct {
    const char* properties;
    const char* button;
    Lines windows;
  } cases[] = {
      {"", "next", {"01>", "<12>", "<23>", "<34", "<34"}},
      {"", "back", {"01>", "01>"}},
      {R"(, "scrollwrap": "yes")", "back", {"<01>", "<40>", "<34>"}},
      {R"(, "scrollwrap": "yes", "scrollbuttons": "no")", "back", {"01>", "01>"}},
      {R"(, "pagemode": "yes")", "next", {"01>", "<23>", "<4", "<4"}},
      {R"(, "pagemode": "yes", "scrollbuttons": "yes")", "next", {"<01>", "<23>", "<4>", "<01>"}},
      {R"(, "pagemode": "yes", "scrollbuttons": "yes")", "back", {"<01>", "<4>", "<23>"}},
  };
  for (const auto& c : cases) {
    StartScroller(c.properties);
    for (const std::string& window : c.windows) {
      EXPECT_EQ(Window(), window) << c.properties;
      Raw(c.button).Click();
    }
  }
}

TEST_F(MenuTest, ScrollWaitsForItsAnimationsButNotForEver) {
  StartScroller();
  Raw("next").Click();
  // The animations run one after the other, 50 + 80 = 130 ms, with some allowance for the steps in
  // which the code sleeps.
  EXPECT_GE(slept_, 130u);
  EXPECT_LT(slept_, 200u);
  EXPECT_TRUE(transcript().Has(R"(game.PlaySound("scroll"))"));
  // Only the element that leaves and the one that enters are played. e1 just changes its place.
  EXPECT_EQ(Take("....Play(true)"), (Lines{"e0.Play(true)", "e2.Play(true)"}));

  host_animates_ = false;
  slept_ = 0;
  Raw("next").Click();
  // Each of the two animations is given up after 2000 ms, and the scroll is completed all the
  // same.
  EXPECT_EQ(slept_, 2 * 2000u);
  EXPECT_EQ(Window(), "<23>");
}

TEST_F(MenuTest, DisabledElementsAndSavedStatesChangeTheLayout) {
  StartScroller();
  Menu("m").FindElement("e0")->SetEnabled(false);
  // Disabling takes effect at once, without a call to Refresh.
  EXPECT_EQ(Window(), "12>");

  // The saved position counts enabled elements only: with e0 disabled, 2 stands for e3. A name
  // that fits no menu is ignored.
  menus_->SetState(Json(R"({"m": 2, "unknown": 1})"));
  Menu("m").Refresh();
  EXPECT_EQ(Window(), "<34");
  EXPECT_EQ(sandbox::ToJson(menus_->GetState().FindChild("m")), "2");

  for (int i = 0; i < Menu("m").GetElementCount(); ++i) Menu("m").GetElementAt(i)->SetEnabled(false);
  EXPECT_EQ(Window(), "");
  // With nothing left to scroll, the button does not even take the click.
  EXPECT_EQ(Raw("next").Click(), kNotHandled);
}

TEST_F(MenuTest, NestedMenusShareElementsAndPreviewTargets) {
  StartMenus(R"([{"name": "outer", "properties": {"type": "menu"}, "children": [
    {"name": "a", "properties": {"type": "null", "preview": "slots"}},
    {"name": "inner", "properties": {"type": "menu"}, "children": [
      {"name": "b", "properties": {"type": "null", "preview": {"big": "slots"}, "preview_autohide": "yes"}}]}]}])");
  EXPECT_EQ(Menu("outer").GetElementCount(), 2);
  EXPECT_EQ(Menu("inner").GetElementCount(), 1);
  // Both previews lead to "slots", which counts once.
  EXPECT_EQ(menus_->GetPreviewTargetCount(), 1);

  for (const char* name : {"a", "b"}) {
    Raw(name).Raise(Event::PointerEnter);
    Raw(name).Raise(Event::PointerLeave);
  }
  // A plain string is reported under the name "preview", an object under its own key. Leaving "a"
  // records nothing, because only "b" has preview_autohide, which reports its name once more
  // without a target.
  EXPECT_EQ(Take(), (Lines{R"(menus.OnPreview("preview", "slots"))", R"(menus.OnPreview("big", "slots"))",
                           R"(menus.OnPreview("big", ""))"}));
}

}  // namespace
}  // namespace vendrel

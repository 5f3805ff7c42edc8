/*
 * Checks a list box, the scrolling layer beneath it and a combo box by running them against a test
 * host. Each test builds a widget tree from a JSON skin, raises host events or calls the widgets
 * directly, then compares the host calls noted in the transcript and the state of the host
 * objects. Raw reaches a host object itself, while Handle goes through the wrapper that knows the
 * widget attached to it. Starting a skin again within one test gives the next case a fresh tree.
 * Setup calls leave lines in the transcript too, so several tests clear it before the step they
 * measure.
 */
#include "host/widgets/list_box.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "host/object_tree.h"
#include "tests/support/widget_fixture.h"

namespace vendrel {
namespace {

constexpr int kEnter = 13;
constexpr int kUp = 38;
constexpr int kDown = 40;

std::string Number(int n) {
  return std::to_string(n);
}

/// A hidden list box with rows of 80 by 20, whose texts are "row0" and so on and whose values are 100 and so on.
/// `properties` are further members, each with a comma in front.
std::string ListSkin(const std::string& name, int rows, const std::string& properties = "") {
  std::string children;
  for (int i = 0; i < rows; ++i) {
    // The comma goes in front of every row but the first. Row 1 of list "l" becomes "l_button1"
    // with value 101, and its only child "l_button_text1" has the text "row1".
    children += (i ? "," : "") + (R"({"name": ")" + name) + "_button" + Number(i) +
                R"(", "kind": "check", "size": [80, 20], "properties": {"value": )" + Number(100 + i) +
                R"(}, "children": [{"name": ")" + name + "_button_text" + Number(i) + R"(", "text": "row)" + Number(i) +
                "\"}]}";
  }
  return R"({"name": ")" + name + R"(", "visible": 0, "properties": {"component-type": "listbox")" + properties +
         R"(}, "children": [)" + children + "]}";
}

// Shared setup for the list tests: StartList builds the tree, Show fills and reveals it, and the
// short helpers raise input on fixed objects and read back what the player would see.
class ListBoxTest : public WidgetFixture {
 protected:
  /// The list "l" of three rows, with a scroll bar.
  void StartList(const std::string& properties = "") {
    // The scroll bar starts 1 high, so any other height seen later was set by the list. "opener"
    // and "other" lie outside the list and serve as places to click or point at.
    Start('[' + ListSkin("l", 3, properties) + R"(, {"name": "l_scrollbar", "kind": "scrollbar", "size": [12, 1]},
        {"name": "opener"}, {"name": "other"}])");
  }
  /// Adds the items "i0", "i1" and so on, each with its number as data, and shows the list.
  void Show(int items) {
    // Items are appended to those already there and numbering restarts at i0, so Show(0) just
    // reveals the list with what it holds.
    for (int i = 0; i < items; ++i) List().AddItem(('i' + Number(i)).c_str(), CQMVar(i));
    Handle("l").SetVisible(true);
    transcript().Clear();
  }

  // The cast is to a reference, so a skin whose "l" is no list box ends in std::bad_cast rather
  // than a null pointer.
  CListBox& List() { return dynamic_cast<CListBox&>(*Handle("l").GetListBoxObject().operator->()); }
  // The key arrives at the first row object whichever row is selected, so the list has to work
  // from its own selection and not from the source of the event.
  void Key(int key) { Raw("l_button0").Raise(Event::KeyDown, VarMap({{"highkey", key}})); }
  void Wheel(const char* over, int delta) { Raw(over).Raise(Event::Wheel, VarMap({{"delta", delta}})); }
  // Taking removes the lines, so each check sees just the reports made since the one before.
  Lines Reports() { return Take("game.RouteObjectEvent..."); }

  /// The texts of the visible rows, from the top down.
  std::string Rows() {
    // Row objects are reused while scrolling: item n sits in slot n mod 3. After one step down,
    // slot 0 holds i3 below slots 1 and 2, so the order must come from the y position and not from
    // the slot number.
    std::map<int, std::string> by_y;
    for (int slot = 0; slot < 3; ++slot) {
      const CObject row = Handle("l_button" + Number(slot));
      if (row.IsVisible()) by_y[row.GetPosition().y] = row.Child(0).GetText();
    }
    std::string rows;
    for (const auto& [y, text] : by_y) rows += '<' + text + '>';
    return rows;
  }
};

TEST_F(ListBoxTest, FitsItselfAndItsScrollBarToTheRows) {
  StartList(R"(, "vertical-padding": [4, 6])");
  Show(2);
  EXPECT_EQ(Rows(), "<i0><i1>");
  // The second padding number lies above the rows: 6 + 20 = 26 for the second row. The whole list
  // is 6 + 2 * 20 + 4 = 50 high, and the scroll bar takes that height.
  EXPECT_EQ(Raw("l_button1").GetPosition(), (Point{0, 26}));
  EXPECT_EQ(Raw("l").GetSize(), (Size{80, 50}));
  EXPECT_EQ(Raw("l_scrollbar").GetSize(), (Size{12, 50}));

  EXPECT_TRUE(List().FitsInRect({0, 0, 80, 30}, 1));
  // Three rows need 3 * 20 + 10 = 70, so 69 is one short and 70 just fits.
  EXPECT_FALSE(List().FitsInRect({0, 0, 80, 69}, 3));
  EXPECT_TRUE(List().FitsInRect({0, 0, 80, 70}, 3));
}

TEST_F(ListBoxTest, TakesItsItemsFromTheRowsWhenItHasNone) {
  StartList();
  Show(0);
  Raw("l_button2").Click({7, 7});
  // An item made from a row has the row's value as data and the text of its child. The report
  // carries both, whereas items added by code report their bare data.
  EXPECT_EQ(Reports(), (Lines{R"(game.RouteObjectEvent("l", 12, {"data":102,"text":"row2"}))"}));

  Handle("l").SetVisible(false);
  Raw("l_button1").Click({7, 7});
  EXPECT_EQ(Reports(), Lines{});

  // The skin starts hidden and Show is not called here, so this click reaches a list that is still
  // invisible.
  StartList(R"(, "allow-select-on-hide": "yes")");
  Raw("l_button1").Click({7, 7});
  EXPECT_EQ(Reports(), (Lines{R"(game.RouteObjectEvent("l", 12, {"data":101,"text":"row1"}))"}));
}

TEST_F(ListBoxTest, ReportsEveryClickAndKeepsOneRowChecked) {
  StartList();
  Show(3);
  // Clicking row 1 twice must report twice and still leave it checked. The last click lands on the
  // text inside row 2, which counts as no choice. Each click stays unhandled, so others can react
  // to it as well.
  for (const char* clicked : {"l_button0", "l_button1", "l_button1", "l_button_text2"}) {
    EXPECT_EQ(Raw(clicked).Click({7, 7}), kNotHandled);
  }
  EXPECT_EQ(Reports(), (Lines{R"(game.RouteObjectEvent("l", 12, 0))", R"(game.RouteObjectEvent("l", 12, 1))",
                              R"(game.RouteObjectEvent("l", 12, 1))"}));
  EXPECT_FALSE(Handle("l_button0").IsChecked());
  EXPECT_TRUE(Handle("l_button1").IsChecked());
}

TEST_F(ListBoxTest, ArrowsMoveTheSelectionAndOnlyEnterReports) {
  StartList();
  Show(5);
  // With nothing selected yet, the first arrow key picks item 0, even when it is the up key.
  Key(kUp);
  EXPECT_EQ(List().selected_index(), 0);
  host().Advance(50);
  Key(kDown);
  EXPECT_EQ(List().selected_index(), 0) << "too soon after the last key";
  for (int i = 0; i < 5; ++i) {
    // The first pass comes 51 ms after the accepted key but 1 ms after the ignored one, so an
    // ignored key does not restart the wait. Four keys move the selection from 0 to 4 and the
    // fifth stays on the last item.
    host().Advance(i ? 51 : 1);
    Key(kDown);
  }
  EXPECT_EQ(Rows(), "<i2><i3><i4>");
  // Focus follows the selected item to the row object that shows it: 4 mod 3 = 1.
  EXPECT_EQ(transcript().Find("...SetFocus()").back(), "l_button1.SetFocus()");
  EXPECT_TRUE(transcript().Has(R"(l_button1.SendEvent(1529, {"moved":2}))"));
  EXPECT_EQ(Take("game..."), Lines{});

  Raw("l_button1").Raise(Event::KeyDown, VarMap({{"highkey", kEnter}}));
  EXPECT_EQ(Reports(), (Lines{R"(game.RouteObjectEvent("l", 12, 4))"}));
}

TEST_F(ListBoxTest, WheelAndScrollBarScroll) {
  StartList();
  Show(10);
  Wheel("l_button2", -120);
  // One wheel step rewrites a single text. The row that left at the top is moved to the bottom,
  // and the other two keep theirs.
  EXPECT_EQ(Take("...SetText(..."), (Lines{R"(l_button_text0.SetText("i3"))"}));
  EXPECT_EQ(Rows(), "<i1><i2><i3>");
  // The three states are joined without a gap: scroll 1, page 3, range 10.
  EXPECT_EQ(State("l_scrollbar", "scroll") + State("l_scrollbar", "page") + State("l_scrollbar", "range"), "1310");

  // Position 99 ends at the last full page, whose top item is 10 - 3 = 7. The list picks up the
  // new position when the scroll bar raises Resize.
  Handle("l_scrollbar").GetScrollBarObject()->SetPosition(99);
  Raw("l_scrollbar").Raise(Event::Resize);
  EXPECT_EQ(Rows(), "<i7><i8><i9>");
  Wheel("l_scrollbar", 120);
  Wheel("other", 120);
  EXPECT_EQ(Rows(), "<i6><i7><i8>");
}

TEST_F(ListBoxTest, ScrollingARowAsksNoMoreOfTheHostInALongList) {
  const auto calls_for_one_row = [&](int items) {
    StartList();
    CListBox& list = List();
    for (int i = 0; i < items; ++i) list.AddItem(Number(i).c_str(), EmptyVar());
    Show(0);
    // Setting the text selects the item with that text and brings it into view. Starting ten items
    // before the end leaves room for the wheel step, and puts the long list far from its start,
    // where work per item would show.
    Handle("l").SetText(Number(items - 10).c_str());
    transcript().Clear();
    const std::uint64_t before = host().call_count();
    Wheel("l_button0", -120);
    const std::uint64_t calls = host().call_count() - before;
    EXPECT_EQ(Take("...SetText(...").size(), 1u);
    return calls;
  };
  // The two counts are compared with each other, so the test holds whatever one scroll step costs,
  // as long as the cost does not grow with the number of items.
  EXPECT_EQ(calls_for_one_row(100'000), calls_for_one_row(100));
}

TEST_F(ListBoxTest, RowWithAnEmptyTextIsShownAndHiddenLikeAnyOther) {
  StartList();
  Show(1);
  List().AddItem("", EmptyVar());
  List().Redraw(true);
  // The empty text still yields a pair of brackets, which tells a visible blank row from a hidden
  // one.
  EXPECT_EQ(Rows(), "<i0><>");
  List().RemoveItem(1);
  List().Redraw(true);
  EXPECT_EQ(Rows(), "<i0>");
  List().Redraw(false);
  EXPECT_EQ(Rows(), "");
  List().Redraw(true);
  EXPECT_EQ(Rows(), "<i0>");
}

TEST_F(ListBoxTest, ItemsBringTheirOwnLookToTheRow) {
  // With a single row object, both items pass through the same one, so whatever the first item
  // changed has to be undone for the second.
  Start(R"([{"name": "l", "properties": {"component-type": "listbox"}, "children": [
      {"name": "l_button0", "font": "plain", "properties": {"component-type": "smart"},
       "children": [{"name": "showonfirst", "visible": 0}]}]}])");
  List().AddItem("a", Json(R"({"extra_visual": {"font": "bold"}})"));
  List().AddItem("b", EmptyVar());
  Show(0);
  EXPECT_EQ(Handle("l_button0").GetFont(), "bold");
  EXPECT_TRUE(Raw("showonfirst").IsVisible());
  Wheel("l_button0", -120);
  EXPECT_EQ(Handle("l_button0").GetFont(), "plain");
  EXPECT_FALSE(Raw("showonfirst").IsVisible());
}

TEST_F(ListBoxTest, AutoCloseSparesTheTriggerAndTheScrollBar) {
  const struct {
    const char* clicked;
    bool closes;
  } cases[] = {{"opener", false}, {"l_scrollbar", false}, {"other", true}, {"l_button0", true}};
  for (const auto& [clicked, closes] : cases) {
    // The value "no" still switches closing on, as the cases for "other" and "l_button0" show.
    StartList(R"(, "auto-close": "no", "trigger": "opener")");
    Show(2);
    Raw(clicked).Click({7, 7});
    EXPECT_EQ(Raw("l").IsVisible(), !closes) << clicked;
    EXPECT_EQ(transcript().Has(R"(game.RouteObjectEvent("l", 1029, ...)"), closes) << clicked;
  }
  Show(0);
  // The trigger can change while the list is open: "other", which closed the list in the loop
  // above, is now spared.
  Handle("l").SetProperties(VarMap({{"trigger", "other"}}));
  Raw("other").Click();
  EXPECT_TRUE(Raw("l").IsVisible());
}

TEST_F(ListBoxTest, HandlerOfAChoiceMayEmptyTheListAndCloseTheModule) {
  StartList(R"(, "auto-close": 1, "trigger": "opener")");
  Show(3);
  int chosen = -1;
  owner().on_event = [&](IGraphObject*, Event, const IQMVar& param) {
    // The list is emptied before the parameter is read, so the reported data has to outlive the
    // item it came from.
    List().Clear();
    chosen = param.GetInt();
    owner().closed = true;
    return kHandled;
  };
  Raw("l_button2").Click({7, 7});
  EXPECT_EQ(chosen, 2);
  // A choice with auto-close normally brings a second report, 1029. It must not follow once the
  // handler has closed the module.
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ListBoxTest, SurvivesABrokenSkin) {
  // The first skin has no rows at all and the second has a gap in the row numbers. The padding
  // sits at both ends of the int range, so plain int sums with the row heights could overflow.
  for (const char* children : {"[]", R"([{"name": "l_button0"}, {"name": "l_button2"}])"}) {
    Start(std::string(R"([{"name": "l_scrollbar"}, {"name": "l_button7"}, {"name": "l", "children": )") + children +
          R"(, "properties": {"component-type": "listbox", "vertical-padding": [2147483647, -2147483648]}}])");
    Show(0);
    Show(3);
    for (const Event event : {Event::Click, Event::DoubleClick, Event::Wheel, Event::Resize, Event::Timer}) {
      Raw("l_button7").Raise(event);
      Raw("l_scrollbar").Raise(event);
      List().OnBroadcastEvent(nullptr, event, EmptyVar());
    }
    EXPECT_EQ(Handle("l")->SetText("unknown"), -1);
    // Selection works on the items and does not depend on rows to draw them: "i2" is found and its
    // data is 2 even with no row object.
    EXPECT_EQ(Handle("l")->SetText("i2"), 0);
    EXPECT_EQ(List().GetSelectedData()->GetInt(), 2);
  }
}

/// The drawing layer alone, with what the list box leaves unused: arrow buttons and timed scrolls.
class PlainList : public CScrollingListDraw {
 public:
  PlainList(IHostOwner& owner, const char* scroll_bar, int scroll_duration_ms) : CScrollingListDraw(owner) {
    // The names must be in place before Setup looks up the objects, and the viewport takes its
    // size from the slot count afterwards.
    names_ = {"p", "", "p_row", "p_row", "up", "down", scroll_bar};
    Setup();
    metrics_.viewport = metrics_.slot_count;
    metrics_.scroll_duration_ms = scroll_duration_ms;
    for (const char* text : {"a", "b", "c"}) AddItem(text, EmptyVar());
    Redraw(true);
  }
};

// Two rows for three items leave exactly one scroll step, so a single click or wheel step reaches
// the end.
constexpr char kPlainListSkin[] = R"([{"name": "p", "children": [{"name": "p_row0"}, {"name": "p_row1"}]},
    {"name": "up"}, {"name": "down"}, {"name": "bar", "kind": "scrollbar"}])";

TEST_F(ListBoxTest, ArrowButtonsScrollOnlyAListWithoutScrollBar) {
  Start(kPlainListSkin);
  // This list is a temporary and is gone at the end of the statement, so it does not share the row
  // objects with the list made next.
  EXPECT_EQ(PlainList(owner(), "bar", 0).OnBroadcastEvent(&Raw("down"), Event::Click, EmptyVar()), kNotHandled);

  PlainList list(owner(), "", 0);
  EXPECT_FALSE(Raw("up").IsEnabled());
  EXPECT_EQ(list.OnBroadcastEvent(&Raw("down"), Event::Click, EmptyVar()), kHandled);
  // After one step the top item is "b" in the second row object, and the first one has been reused
  // for "c": 2 mod 2 = 0.
  EXPECT_STREQ(Raw("p_row0").GetText(), "c");
  EXPECT_TRUE(Raw("up").IsEnabled());
  EXPECT_FALSE(Raw("down").IsEnabled());
}

TEST_F(ListBoxTest, TimedScrollRunsOnTheScrollBarsTimer) {
  Start(kPlainListSkin);
  PlainList list(owner(), "bar", 100);
  // The list is bound by pointer, so that the events reach this very object and not a copy with a
  // scroll state of its own.
  owner().on_event = std::bind_front(&PlainList::OnBroadcastEvent, &list);
  Wheel("p_row0", -120);
  // The timer runs in steps of 40 ms and the scroll lasts 100. At 80 it is still under way, so the
  // first row object keeps "a"; the tick at 120 finishes it. That makes three timer starts: at 0,
  // 40 and 80.
  host().Advance(80);
  EXPECT_STREQ(Raw("p_row0").GetText(), "a");
  EXPECT_TRUE(registry().PointerMovedHint());
  host().Advance(400);
  EXPECT_STREQ(Raw("p_row0").GetText(), "c");
  EXPECT_FALSE(registry().PointerMovedHint());
  EXPECT_EQ(Take("bar.SetTimer(40)").size(), 3u);
}

// Setup for a combo box whose drop-down is the list from ListSkin, named "c_options", with three
// rows for two items. "helper" names "c" as its real object, and "other" has no tie to it.
class ComboBoxTest : public WidgetFixture {
 protected:
  /// The combo box "c" with two items. `properties` are further members, each with a comma in front.
  void StartCombo(const std::string& properties = "") {
    Start(R"([{"name": "other"}, {"name": "helper", "properties": {"real-object": "c"}},
        {"name": "c", "size": [80, 20], "properties": {"component-type": "combobox",
         "items": [{"text": "5 min", "data": 5}, {"text": "10 min", "data": 10}])" +
          properties + R"(}, "children": [{"name": "c_button", "kind": "button"}, {"name": "c_text"}, )" +
          ListSkin("c_options", 3) + "]}]");
  }

  IComboBoxObject& Combo() { return *Handle("c").GetComboBoxObject().operator->(); }
  bool IsOpen() { return Raw("c_options").IsVisible(); }
  /// The value, the host object's text and the text that is shown.
  std::string Choice() {
    return VarToString(Combo().GetValue()) + '|' + Raw("c").GetText() + '|' + Handle("c").GetText();
  }
};

TEST_F(ComboBoxTest, PlayerChoosesFromTheDropDown) {
  StartCombo();
  Raw("c_button").Click({7, 7});
  EXPECT_TRUE(IsOpen());
  EXPECT_STREQ(Raw("c_options_button_text0").GetText(), "5 min");
  EXPECT_STREQ(Raw("c_options_button_text1").GetText(), "10 min");
  EXPECT_FALSE(Raw("c_options_button2").IsVisible());
  EXPECT_EQ(transcript().Find("game.PlaySound..."), (Lines{R"(game.PlaySound("button"))"}));
  EXPECT_EQ(Take("...SetFocus()"), (Lines{"c_options_button0.SetFocus()"}));

  int value_seen_by_game = 0;
  owner().on_event = [&](IGraphObject* source, Event event, const IQMVar&) {
    // Reading the value inside the event checks the order of steps: the new value must be stored
    // before the text change is announced.
    if (event == Event::TextChanged && NameOf(owner(), source) == "c") value_seen_by_game = Combo().GetValue().GetInt();
    return kNotHandled;
  };
  Raw("c_options_button1").Click({7, 7});
  EXPECT_EQ(Choice(), "10|10 min|10 min");
  EXPECT_EQ(value_seen_by_game, 10);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(transcript().Find("game.PlaySound..."), (Lines{R"(game.PlaySound("button"))"}));
  EXPECT_EQ(Take("...SetFocus()"), (Lines{"c_button.SetFocus()"}));

  Raw("c_button").Click({7, 7});
  // A click on "helper" counts as one inside the box and leaves the drop-down open, while one on
  // "other" shuts it without writing any text.
  Raw("helper").Click({7, 7});
  EXPECT_TRUE(IsOpen());
  transcript().Clear();
  Raw("other").Click({7, 7});
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Take("...SetText(..."), Lines{});
}

TEST_F(ComboBoxTest, CodeChoosesByIndexOrText) {
  StartCombo(R"(, "default-text": "pick one")");
  EXPECT_EQ(Choice(), "||pick one");
  Combo().SelectIndex(1);
  // Index 2 is past the last item and leaves the earlier choice alone.
  Combo().SelectIndex(2);
  EXPECT_EQ(Choice(), "10|10 min|10 min");
  Handle("c").SetText("5 min");
  EXPECT_EQ(Choice(), "5|5 min|5 min");
  Handle("c").SetText("never");
  // An unknown text is shown but chooses nothing, so the value and the host object's text stay at
  // "5 min". Clear then drops the value and shows the default text, again without touching the
  // host object's text.
  EXPECT_EQ(Choice(), "5|5 min|never");
  Combo().Clear();
  EXPECT_EQ(Choice(), "|5 min|pick one");

  // The first item is chosen at the start. With skip-refresh present, even as "no", setting a
  // known text changes just what is shown, not the choice.
  StartCombo(R"(, "first-selected": "yes", "skip-refresh": "no")");
  Handle("c").SetText("10 min");
  EXPECT_EQ(Choice(), "5|5 min|10 min");
}

TEST_F(ComboBoxTest, ReselectionIsReportedOnlyOnRequest) {
  for (const bool wanted : {false, true}) {
    StartCombo(wanted ? R"(, "handle-reselection": "yes")" : "");
    Combo().SelectIndex(0);
    Combo().SelectIndex(0);
    // Both calls are counted together: the first choice does not send 12 from the box, and the
    // repeated one does so only with the property.
    EXPECT_EQ(Take("c.SendEvent(12...").size(), wanted ? 1u : 0u);
  }
}

TEST_F(ComboBoxTest, HandlerOfAChoiceMayEmptyTheBox) {
  StartCombo();
  owner().on_event = [&](IGraphObject* source, Event, const IQMVar&) {
    if (NameOf(owner(), source) == "c") Combo().Clear();
    return kNotHandled;
  };
  Combo().SelectIndex(1);
  // SelectIndex must not write its choice back after raising events, or it would undo the Clear
  // made by the handler.
  EXPECT_TRUE(Combo().GetValue().IsNull());
}

TEST_F(ComboBoxTest, StaysShutWhileDisabledOrClosed) {
  StartCombo();
  Handle("c").SetEnabled(false);
  EXPECT_EQ(Raw("c_text").GetTransparency(), 0.5f);
  Raw("c_button").Click();
  EXPECT_FALSE(IsOpen());

  Handle("c").SetEnabled(true);
  EXPECT_EQ(Raw("c_text").GetTransparency(), 0.0f);
  // The widget is looked up while the module is still open.
  CSmartGraphObject* const box = registry().GetSmartObject(&Raw("c"));
  // A click that reaches the box after the module has left (as through the game menu's own handler) opens nothing:
  // the box's handles reach no host object then. What it answers the registry does not count once the module has left.
  owner().closed = true;
  box->OnBroadcastEvent(&Raw("c_button"), Event::Click, EmptyVar());
  EXPECT_FALSE(IsOpen());
}

TEST_F(ComboBoxTest, HoverModeFollowsThePointer) {
  StartCombo();
  Raw("c_button").Raise(Event::PointerEnter);
  EXPECT_FALSE(IsOpen());

  StartCombo(R"(, "trigger-mode": "hover")");
  Raw("c_button").Raise(Event::PointerEnter);
  // Moving from the button onto an option keeps the drop-down open; it closes once the pointer
  // enters an object outside the box.
  Raw("c_options_button1").Raise(Event::PointerEnter);
  EXPECT_TRUE(IsOpen());
  Raw("other").Raise(Event::PointerEnter);
  EXPECT_FALSE(IsOpen());
}

TEST_F(ComboBoxTest, FitsOnlyWithItsDropDown) {
  StartCombo();
  auto* widget = QueryInterface<ISmartGraphObject>(Handle("c").operator->());
  // Two rows of 20 fill the height of 40. The box's own 20 is not added, since 60 would not fit.
  // With no rows asked for, the box itself still needs its 20, so 19 fails.
  EXPECT_TRUE(widget->FitsInRect({0, 0, 80, 40}, 2));
  EXPECT_FALSE(widget->FitsInRect({0, 0, 80, 40}, 3));
  EXPECT_FALSE(widget->FitsInRect({0, 0, 80, 19}, 0));
}

TEST_F(ComboBoxTest, DoesNothingWithoutItsParts) {
  // The button lies outside the box, and there is no text object or drop-down. Every call then
  // answers -1, the item from the skin cannot be chosen, and the clicks cause no host call at all.
  Start(
      R"([{"name": "c_button"}, {"name": "c", "properties": {"component-type": "combobox", "items": [{"text": "a"}]}}])");
  EXPECT_EQ(Combo().AddItem("b", EmptyVar()), -1);
  EXPECT_EQ(Combo().SelectIndex(0), -1);
  EXPECT_EQ(Combo().Clear(), -1);
  EXPECT_EQ(Handle("c")->SetText("a"), -1);
  Raw("c_button").Click();
  Raw("c").Click();
  EXPECT_EQ(Choice(), "||");
  EXPECT_EQ(Take(), Lines{});
}

}  // namespace
}  // namespace vendrel

// How the widget toolkit and the value model scale: each figure compares one size of the same work with another.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "bench/figures.h"
#include "core/var.h"
#include "host/object.h"
#include "host/widgets/list_box.h"
#include "sandbox/host/host.h"
#include "tests/support/test_owner.h"

namespace vendrel::bench {
namespace {

constexpr int kRowHeight = 20;
constexpr int kListSlots = 5;
/// Where the scrolling list stands, in rows: away from both ends.
constexpr int kFirstRow = 10;

/// A skin of `count` buttons that each name a widget type, under a window "ROOT".
std::string WidgetSkin(int count) {
  std::string children;
  for (int i = 0; i < count; ++i) {
    children += (i ? "," : "") + ("{\"name\": \"b" + std::to_string(i)) +
                R"(", "kind": "button", "properties": {"component-type": "smartbutton"}})";
  }
  return R"({"name": "ROOT", "kind": "window", "size": [800, 600], "children": [)" + children + "]}";
}

/// Event::Create on the root, which makes a widget for every object that names a type.
void StartWidgets(benchmark::State& state) {
  const std::string skin = WidgetSkin(static_cast<int>(state.range(0)));
  for ([[maybe_unused]] auto iteration : state) {
    state.PauseTiming();
    auto host = std::make_unique<sandbox::Host>(skin);
    host->transcript().SetEnabled(false);
    auto owner = std::make_unique<TestOwner>(*host);
    state.ResumeTiming();
    (*host)["ROOT"].Raise(Event::Create);
    state.PauseTiming();
    owner.reset();
    host.reset();
    state.ResumeTiming();
  }
}

/// A list box of a few slots of rows, shown.
std::string ListSkin() {
  std::string rows;
  for (int i = 0; i < kListSlots; ++i) {
    rows += (i ? "," : "") + ("{\"name\": \"l_button" + std::to_string(i)) + R"(", "kind": "check", "size": [80, )" +
            std::to_string(kRowHeight) + "]}";
  }
  return R"({"name": "ROOT", "kind": "window", "size": [800, 600], "children": [{"name": "l", "properties": )"
         R"({"component-type": "listbox"}, "children": [)" +
         rows + "]}]}";
}

/// A turn of the wheel over a row, down and back up again, in a list of so many items: the scroll and the redraw.
void ScrollRow(benchmark::State& state) {
  sandbox::Host host(ListSkin());
  host.transcript().SetEnabled(false);
  TestOwner owner(host);
  host["ROOT"].Raise(Event::Create);
  auto& list = dynamic_cast<CListBox&>(*CObject(owner, &host["l"]).GetListBoxObject().operator->());
  for (int i = 0; i < state.range(0); ++i) list.AddItem(("item " + std::to_string(i)).c_str(), CQMVar(i));
  CObject(owner, &host["l"]).SetVisible(true);
  list.ScrollBy(kFirstRow, ScrollFrom::Start, ScrollPace::Immediate);
  sandbox::Object& row = host["l_button0"];
  const sandbox::Var down = sandbox::ParseJson(R"({"delta": -120})");
  const sandbox::Var up = sandbox::ParseJson(R"({"delta": 120})");
  for ([[maybe_unused]] auto iteration : state) {
    row.Raise(Event::Wheel, down);
    if (list.scroll_position() == kFirstRow) return state.SkipWithError("the list did not scroll");
    row.Raise(Event::Wheel, up);
  }
}

/// Assign from a map of so many children: the copy that every value takes that comes through the interface. The copy
/// is destroyed outside the time.
void CopyMap(benchmark::State& state) {
  CQMVar map = VarMap({});
  for (int i = 0; i < state.range(0); ++i) map.Set("key" + std::to_string(i), CQMVar(i));
  for ([[maybe_unused]] auto iteration : state) {
    CQMVar copy;
    copy.Assign(map);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    copy = CQMVar();
    state.ResumeTiming();
  }
}

BENCHMARK(StartWidgets)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollRow)->Arg(100)->Arg(100'000);
BENCHMARK(CopyMap)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

const Figure kStart("Start with 10,000 widgets, times the time with 1,000",
                    TimeRatio("StartWidgets/10000", "StartWidgets/1000"), AtMost(13));
const Figure kScroll("Scrolling one row in a list of 100,000, times that in one of 100",
                     TimeRatio("ScrollRow/100000", "ScrollRow/100"), AtMost(1.5));
const Figure kCopy("Copying a map of 100,000 children, times one of 10,000",
                   TimeRatio("CopyMap/100000", "CopyMap/10000"), AtMost(15));

}  // namespace
}  // namespace vendrel::bench

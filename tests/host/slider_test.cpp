#include "host/widgets/slider.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/numbers.h"
#include "host/widgets/amount_input.h"
#include "tests/support/widget_fixture.h"

namespace vendrel {
namespace {

/// Follows the value through SetValue, as a slider that maps it to an amount does.
class Slider : public CSliderObject {
 public:
  Slider(IHostOwner& owner, int maximum) : CSliderObject("s", owner) { set_maximum(maximum); }

  void SetValue(int value) override {
    CSliderObject::SetValue(value);
    followed = GetValue();
  }

  int followed = 0;
};

class SliderTest : public WidgetFixture {
 protected:
  void StartSlider(const std::string& size, int maximum, const std::string& orientation = "") {
    slider_.reset();
    Start(R"([{"name": "other"}, {"name": "s", "size": )" + size + R"(, "properties": {"orientation": ")" +
          orientation + R"("}, "children": [
        {"name": "slider_bar", "size": [4, 4], "children": [{"name": "deep"}]},
        {"name": "slider_button", "size": [20, 10], "pos": [3, 3]},
        {"name": "less", "properties": {"scroll": -1}}, {"name": "text", "properties": {"scroll": "1"}},
        {"name": "most", "properties": {"scroll": 2147483647}}]}])");
    slider_.emplace(owner(), maximum);
    owner().on_event = std::bind_front(&Slider::OnObjectEvent, &*slider_);
  }
  int Pointer(Event event, int x = 0, int y = 0) { return Raw("slider_bar").Raise(event, CQMVarPoint(x, y)); }

  std::optional<Slider> slider_;
};

TEST_F(SliderTest, PressTakesTheNearestValue) {
  constexpr int kFar = std::numeric_limits<int>::max();
  const struct {
    const char* size;
    int maximum;
    int x;
    int value;
  } cases[] = {
      {"[200, 10]", 180, 100, 90}, {"[200, 10]", 180, 5, 0}, {"[200, 10]", 180, 195, 180},
      {"[120, 10]", 4, 22, 0},     {"[120, 10]", 4, 23, 1},  {"[120, 10]", kFar, kFar, kFar},
      {"[0, 0]", 5, 50, 0},        {"[0, 0]", 0, 50, 0},     {"[120, 10]", 0, 50, 0},
  };
  for (const auto& c : cases) {
    StartSlider(c.size, c.maximum);
    EXPECT_EQ(Pointer(Event::Click, c.x, 1), kHandled);
    EXPECT_EQ(slider_->GetValue(), c.value) << c.size << " up to " << c.maximum << " at " << c.x;
  }
}

TEST_F(SliderTest, PlacesFillAndThumbAlongItsAxis) {
  StartSlider("[120, 10]", 4);
  slider_->SetValue(2);
  EXPECT_EQ(Take(), (Lines{"slider_bar.SetSize(60, 4)", "slider_button.SetPosition(50, 3)"}));

  StartSlider("[20, 110]", 4, "vertical");
  Pointer(Event::Click, 1, 80);
  EXPECT_EQ(Take(), (Lines{"slider_bar.SetSize(4, 80)", "slider_button.SetPosition(3, 75)"}));
}

TEST_F(SliderTest, LeavingGivesUpADragAndReleasingKeepsIt) {
  StartSlider("[200, 10]", 180);
  slider_->SetValue(30);
  Pointer(Event::PointerMove, 150, 1);
  Pointer(Event::Click, 100, 1);
  Pointer(Event::PointerMove, 110, 1);
  Pointer(Event::PointerMove, 0, 0);
  EXPECT_EQ(slider_->followed, 100);
  Pointer(Event::PointerLeave);
  Pointer(Event::PointerMove, 150, 1);
  EXPECT_EQ(slider_->followed, 30);

  Pointer(Event::Click, 100, 1);
  Pointer(Event::ButtonUp);
  Pointer(Event::PointerLeave);
  EXPECT_EQ(slider_->followed, 90);
}

TEST_F(SliderTest, StepButtonsStepAndStrangersAreIgnored) {
  StartSlider("[200, 10]", 180);
  slider_->SetValue(5);
  Raw("less").Click({100, 1});
  Raw("less").Raise(Event::SliderScroll);
  Raw("text").Click({100, 1});
  EXPECT_EQ(Pointer(Event::SliderScroll), kNotHandled);
  for (const char* stranger : {"other", "deep", "s", "ROOT"}) EXPECT_EQ(Raw(stranger).Click({100, 1}), kNotHandled);
  EXPECT_EQ(slider_->OnObjectEvent(nullptr, Event::Click, EmptyVar()), kNotHandled);
  EXPECT_EQ(slider_->GetValue(), 3);

  Raw("most").Click();
  EXPECT_EQ(slider_->GetValue(), 180);
}

TEST_F(SliderTest, KeepsItsValueWithoutASkin) {
  Slider slider(owner(), 10);
  slider.SetValue(7);
  EXPECT_EQ(slider.GetValue(), 7);
  EXPECT_EQ(Take(), Lines{});
}

TEST(MulDivTest, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(1, 5, 2), 3);
  EXPECT_EQ(MulDiv(-1, 5, 2), -3);
  EXPECT_EQ(MulDiv(1, 5, -2), -3);
  EXPECT_EQ(MulDiv(1, 4, 3), 1);
  EXPECT_EQ(MulDiv(2'000'000'000, 3, 4), 1'500'000'000);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

/// Shows 3,222.11 in a given way.
class CurrencyOwner : public TestOwner {
 public:
  using TestOwner::TestOwner;
  std::string FormatAmount(std::int64_t amount, AmountStyle, const std::string&) override {
    return amount == 322211 ? sample : "";
  }

  std::string sample;
};

TEST(AmountInputTest, ReadsTheFormatThatTheOwnerShows) {
  const struct {
    const char* sample;
    const char* typed;
    std::int64_t amount;
    bool ok;
  } cases[] = {
      {"$3,222.11", "$1,234.5", 123450, true},
      {"$3,222.11", "12", 1200, true},
      {"3.222,11 EUR", "1.234,56 EUR", 123456, true},
      {"3222.11", "7.05", 705, true},
      {"$3,222.11", "12.50x", 1250, false},
      {"3,222 JPY", "12", 0, false},
      {"", "12", 0, false},
  };
  sandbox::Host host;
  CurrencyOwner owner(host);
  for (const auto& c : cases) {
    owner.sample = c.sample;
    const ParsedAmount parsed = ParseAmountInput(owner, c.typed);
    EXPECT_EQ(parsed.amount, c.amount) << c.typed << " as " << c.sample;
    EXPECT_EQ(parsed.ok, c.ok) << c.typed << " as " << c.sample;
  }
}

}  // namespace
}  // namespace vendrel

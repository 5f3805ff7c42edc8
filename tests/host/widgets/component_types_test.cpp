/*
 * Puts every listed widget type through the same rounds of events and calls on a set of broken
 * skins. For each flaw the test builds a skin as JSON text around one widget named "w", raises
 * every listed host event on every object, and calls the widget's own interfaces between the later
 * rounds. It asserts little about behaviour: "w" must exist with the right type, and the host's
 * audit must come back empty once the owner is gone. A new type, part or flaw is one more row in a
 * table and needs no change in the test body.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/smart_message_box.h"
#include "tests/support/widget_fixture.h"

// Every component type on skins that are wrong in every way we can think of. The sanitizers and the stand-in host's
// audit are the judges.

namespace vendrel {
namespace {

constexpr const char* kTypes[] = {"smart",          "smartbutton", "animbutton", "combobox",        "listbox",
                                  "slidebox",       "trigger",     "multicheck", "smartedit",       "smarttext",
                                  "smartscrollbar", "fader",       "tilebitmap", "dynamic-textbox", "fullscreen-button",
                                  "messagebox",     "smartbrowser"};

constexpr int kHostEvents[] = {1,    6,    12,   16,   256,  275,  512,  513,  514,  515,  522,
                               1025, 1029, 1035, 1525, 1526, 1529, 1530, 1531, 1533, 1540, 1541};

/// The parts that one type or another looks for in a widget named "w".
constexpr const char* kParts[] = {"w_text",
                                  "w_button",
                                  "w_options",
                                  "w_button0",
                                  "w_button1",
                                  "w_button_text0",
                                  "w_scrollbar",
                                  "w_page",
                                  "button_state_normal",
                                  "button_state_hover",
                                  "button_state_checked",
                                  "button_state_anim",
                                  "smartedit_default_text",
                                  "button_fullscreenmode",
                                  "button_windowmode",
                                  "messagebox_browser",
                                  "dialog_icon",
                                  "window_messagebox_ok",
                                  "window_messagebox_generic_button_left"};

// An object has one kind member, so several kinds share one string and a single object can meet
// whatever a type asks of it.
constexpr char kEveryKind[] = "check bitmap edit window effect scrollbar chromium";

/// Properties that make the widgets use their parts.
constexpr char kSoundProperties[] = R"(,
  "items": [{"text": "a", "data": 1}, {"text": ""}, {"text": "c"}], "states": ["a", "b"], "sub-type": "bitmap", "group": 1,
  "show": {"type": "slide", "direction": "left", "easing": "linear", "speed": 2}, "duration": 100, "tilebitmap": "tile",
  "hide": {"type": "slide", "direction": "up", "easing": "swing", "speed": 2}, "auto-close": 1, "format": "[text]",
  "showonclick": ["w", "missing"], "hideonshow": ["w"], "url": "page", "fullaera": [1024, 768])";

/// The same keys with values of the wrong kind, or empty.
constexpr char kWrongProperties[] = R"(,
  "items": 3, "states": [], "group": [1], "show": {"type": "slide", "easing": "linear", "speed": 0}, "hide": "fast",
  "hover": {"easing": 1}, "duration": -1, "tilebitmaps": [1], "format": {"a": 1}, "showonclick": "w", "objects": [[], 2],
  "padding": "wide", "vertical-padding": 1, "min-size": [9, 9], "max-size": [1], "static_texts": "none", "source": [],
  "fullaera": [0, "high"], "children": 1, "checked": -5)";

struct Flaw {
  const char* name;
  const char* kind;
  /// Null leaves the parts out.
  const char* part_kind;
  // Goes into the JSON without quotes, so it must be an array such as "[100, 50]".
  const char* size;
  // Follows the component-type member directly, so it is either empty or starts with a comma.
  const char* properties;
};

constexpr Flaw kFlaws[] = {
    {"nothing but the type", "group", nullptr, "[0, 0]", ""},
    {"missing parts", kEveryKind, nullptr, "[100, 50]", kSoundProperties},
    {"parts of the wrong kind", kEveryKind, "group", "[100, 50]", kSoundProperties},
    {"an object of the wrong kind", "group", kEveryKind, "[100, 50]", kSoundProperties},
    {"zero sizes", kEveryKind, kEveryKind, "[0, 0]", kSoundProperties},
    {"properties of the wrong kind", kEveryKind, kEveryKind, "[100, 50]", kWrongProperties},
};

// Leaves the object open. The caller appends further members if it has any and must add the
// closing brace.
std::string OpenEntry(const std::string& name, const char* kind, const char* size) {
  return R"({"name": ")" + name + R"(", "kind": ")" + kind + R"(", "size": )" + size;
}

// The root repeats the kind and size of "w", so a flaw in either reaches the parent as well. A
// null part_kind leaves parts empty, which gives "children": [] and still valid JSON.
std::string FlawedSkin(const std::string& type, const Flaw& flaw) {
  std::string parts;
  for (const char* part : kParts) {
    if (flaw.part_kind) parts += (parts.empty() ? "" : ",") + OpenEntry(part, flaw.part_kind, flaw.size) + "}";
  }
  return OpenEntry(kRootName, flaw.kind, flaw.size) + R"(, "children": [)" + OpenEntry("w", flaw.kind, flaw.size) +
         R"(, "properties": {"component-type": ")" + type + "\"" + flaw.properties + R"(}, "children": [)" + parts +
         "]}]}";
}

class ComponentTypeTest : public WidgetFixture, public testing::WithParamInterface<const char*> {
 protected:
  /// Calls the widget as the game does.
  void UseWidget() {
    const CObject widget = Handle("w");
    // False comes first, so the widget ends up visible, enabled and checked for the events that
    // follow.
    for (const bool on : {false, true}) {
      widget.SetVisible(on);
      widget.SetEnabled(on);
      widget.SetChecked(on);
      // The first pass writes the widget's own text back to it, the second replaces it.
      widget.SetText(on ? "text" : widget.GetText());
      widget.SetSize(widget.GetSize());
    }
    if (const auto list = widget.GetListBoxObject()) {
      for (const char* text : {"a", "b", "c"}) list->AddItem(text, EmptyVar());
      list->SelectItem(2);
    }
    if (const auto combo = widget.GetComboBoxObject()) combo->SelectIndex(1);
    if (const auto bar = widget.GetScrollBarObject()) bar->SetRange(10);
    if (ISmartMessageBox* box = widget.GetMessageBoxObject()) {
      box->ClaimArea({0, 0, 10, 10}, /*match_only=*/false);
      // All eight types are queued with the same input_buttons, whether or not a type has a use
      // for them.
      for (int type = 7; type >= 0; --type) {
        box->Enqueue({"text", false, "", false, Json(R"({"input_buttons": ["input_close"]})"), type});
      }
    }
  }

  void RaiseEverything(const IQMVar& param) {
    for (const int code : kHostEvents) {
      for (const auto& object : host().skin().objects()) object->Raise(Event{code}, param);
      // An event can also arrive without a source object, so each code is delivered once more with
      // null.
      host().Deliver(nullptr, Event{code}, param);
    }
    // Lets a second of host time pass, so that delayed work started by the events runs before the
    // next round or the teardown.
    host().Advance(1000);
  }
};

TEST_P(ComponentTypeTest, SurvivesEveryEventOnAFlawedSkin) {
  for (const Flaw& flaw : kFlaws) {
    SCOPED_TRACE(flaw.name);
    Start(FlawedSkin(GetParam(), flaw));
    // With all 19 parts a skin has 21 objects, and 22 codes make 462 raises in a round. Nothing
    // below reads the transcript.
    transcript().SetEnabled(false);
    const CSmartGraphObject* widget = registry().GetSmartObject(&Raw("w"));
    // Without a widget the rounds have nothing to drive, so this leaves the whole test and the
    // remaining flaws are not tried.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->type(), GetParam());

    // The first round comes before UseWidget, so the events also meet a widget that nobody has
    // called yet.
    RaiseEverything(EmptyVar());
    for (const char* param :
         {R"({"0": 7, "1": 7, "moved": 1, "highkey": 40, "delta": -120, "command": "close"})",
          R"({"0": -7, "highkey": 13, "delta": 120, "command": "ontabkey", "what": "show", "value": 1})"}) {
      UseWidget();
      RaiseEverything(Json(param));
    }
    // The owner goes before the audit, so that the audit covers the teardown too.
    DestroyOwner();
    EXPECT_EQ(host().Audit(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(All, ComponentTypeTest, testing::ValuesIn(kTypes), [](const auto& type) {
  std::string name = type.param;
  // GoogleTest allows only letters, digits and underscores here, so "dynamic-textbox" becomes
  // "dynamictextbox". Two types that differ only in hyphens would clash.
  std::erase(name, '-');
  return name;
});

}  // namespace
}  // namespace vendrel

#include "host/widgets/component_types.h"

#include <vector>

#include "host/smart_object_registry.h"
#include "host/widgets/anim_button.h"
#include "host/widgets/combo_box.h"
#include "host/widgets/fade_box.h"
#include "host/widgets/full_screen_button.h"
#include "host/widgets/list_box.h"
#include "host/widgets/message_box/message_box.h"
#include "host/widgets/multi_check.h"
#include "host/widgets/slide_box.h"
#include "host/widgets/smart_browser.h"
#include "host/widgets/smart_button.h"
#include "host/widgets/smart_edit.h"
#include "host/widgets/smart_scroll_bar.h"
#include "host/widgets/smart_text.h"
#include "host/widgets/tile_bitmap.h"
#include "host/widgets/trigger_box.h"

namespace vendrel {
namespace {

struct ComponentType {
  const char* name;
  CreateWidgetFunction create;
  /// The events that the type's widgets get from every object.
  std::vector<Event> listen;
};

}  // namespace

void RegisterBaseComponentTypes(CSmartObjectRegistry& registry) {
  using enum Event;
  const ComponentType types[] = {
      {kPlainComponentType, CSmartObjectMaker<CSmartObject>::Create, {}},
      {"smartbutton", CSmartObjectMaker<CSmartButton>::Create, {PointerEnter}},
      {"animbutton", CSmartObjectMaker<CAnimButton>::Create, {PointerEnter}},
      {"combobox", CSmartObjectMaker<CComboBox>::Create, {TextChanged, Click, PointerEnter, PointerLeave}},
      {"listbox",
       CSmartObjectMaker<CListBox>::Create,
       {KeyDown, PointerMove, PointerEnter, Wheel, Click, DoubleClick, Timer, Resize}},
      {"slidebox", CSmartObjectMaker<CSlideBox>::Create, {}},
      {"trigger", CSmartObjectMaker<CTriggerBox>::Create, {Resize}},
      {"multicheck", CSmartObjectMaker<CMultiCheck>::Create, {}},
      {"smartedit", CSmartObjectMaker<CSmartEdit>::Create, {Click, EditActivated}},
      {"smarttext", CSmartObjectMaker<CSmartText>::Create, {Resize}},
      {"smartscrollbar", CSmartObjectMaker<CSmartScrollBar>::Create, {}},
      {"fader", CSmartObjectMaker<CFadeBox>::Create, {}},
      {"tilebitmap", CSmartObjectMaker<CTileBitmap>::Create, {}},
      {"dynamic-textbox", CSmartObjectMaker<CDynamicText>::Create, {Resize}},
      {"fullscreen-button", CSmartObjectMaker<CFullScreenButton>::Create, {Click, Resize}},
      {"messagebox", CSmartObjectMaker<CSmartMessageBox>::Create, {Click, PageCommand, Resize}},
      {"smartbrowser", CSmartObjectMaker<CSmartBrowser>::Create, {Timer, PageCommand}},
  };
  for (const ComponentType& type : types) {
    registry.RegisterMaker(kBaseComponentGroup, type.name, type.create, type.listen);
  }
}

}  // namespace vendrel

#include "host/widget_properties.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/strings.h"
#include "host/skin_values.h"
#include "host/smart_graph_object.h"
#include "vendrel/control_objects.h"
#include "vendrel/list_objects.h"

namespace vendrel {
namespace {

using Widget = CSmartGraphObject;

struct TextStyle {
  std::string_view name;
  std::uint32_t flags;
};

constexpr TextStyle kTextStyles[] = {
    {"left", 0x0},
    {"center", 0x1},
    {"right", 0x2},
    {"vcenter", 0x4},
    {"bottom", 0x8},
    {"wordbreak", 0x10},
    {"stroke", 0x2000000},
    {"justify", 0x4000000},
    {"autoellipsis", 0x8000000},
    {"wordwrap", 0x10000000},
    {"autosize", 0x20000000},
    {"autoscale", 0x40000000},
    {"glow", 0x80000000},
};

/// An integer as it is, or style names joined by "|".
int VarToTextFlags(const IQMVar& value) {
  if (value.GetType() == VarType::Int) return value.GetInt();
  std::uint32_t flags = 0;
  for (const std::string& word : SplitBarList(value.GetString())) {
    for (const TextStyle& style : kTextStyles) {
      if (style.name == word) flags |= style.flags;
    }
  }
  return static_cast<int>(flags);
}

CTextHandle GetAlignedText(Widget& widget) {
  return widget.GetHostInterface<CTextHandle>() ? widget.GetWidgetInterface<CTextHandle>() : CTextHandle();
}

CQMVar ReadAlign(Widget& widget, const IQMVar&) {
  const auto text = GetAlignedText(widget);
  return text ? CQMVar(text->GetAlign()) : CQMVar();
}

void ApplyAlign(Widget& widget, const IQMVar& value, const IQMVar&) {
  const auto text = GetAlignedText(widget);
  const int flags = VarToTextFlags(value);
  if (text && flags != 0) text->SetAlign(flags);
}

CQMVar ReadAutoSize(Widget& widget, const IQMVar& value) {
  if (value.GetType() != VarType::Map) return {};
  int left = 0;
  int width = 0;
  int top = 0;
  int height = 0;
  widget.GetAutoSize(&left, &width, &top, &height);
  return VarMap({{"left", left}, {"width", width}, {"top", top}, {"height", height}});
}

void ApplyAutoSize(Widget& widget, const IQMVar& value, const IQMVar&) {
  if (value.GetType() == VarType::Map) widget.ApplyAutoSize(value);
}

CQMVar ReadBitmap(Widget& widget, const IQMVar&) {
  std::string_view name;
  if (const auto bitmap = widget.GetWidgetInterface<CBitmapHandle>()) {
    name = bitmap->GetBitmap();
  } else if (const auto button = widget.GetWidgetInterface<CButtonHandle>()) {
    name = button->GetBitmap();
  }
  return name == "button_check" ? std::string_view() : name;
}

void ApplyBitmap(Widget& widget, const IQMVar& value, const IQMVar&) {
  if (const auto bitmap = widget.GetWidgetInterface<CBitmapHandle>()) {
    bitmap->SetBitmap(value.GetString(), /*resize=*/false);
  } else if (const auto button = widget.GetWidgetInterface<CButtonHandle>()) {
    button->SetBitmap(value.GetString());
  }
}

/// The host does not tell an object's colour, so it goes back to black.
CQMVar ReadColor(Widget&, const IQMVar&) {
  return 0;
}

void ApplyColor(Widget& widget, const IQMVar& value, const IQMVar&) {
  widget.SetColor(VarToColor(value));
}

CQMVar ReadFont(Widget& widget, const IQMVar&) {
  return widget.host()->GetFont();
}

void ApplyFont(Widget& widget, const IQMVar& value, const IQMVar&) {
  widget.SetFont(value.GetString());
}

/// No items, which empties the list again.
CQMVar ReadItems(Widget&, const IQMVar&) {
  return {};
}

template <typename List>
void FillList(const CHostInterface<List>& list, const IQMVar& items) {
  list->Clear();
  for (int i = 0, count = items.GetChildCount(); i < count; ++i) {
    const IQMVar& item = items.FindChildAt(i);
    list->AddItem(item.FindChild("text").GetString(), item.FindChild("data"));
  }
}

void ApplyItems(Widget& widget, const IQMVar& value, const IQMVar&) {
  if (const auto combo = widget.GetWidgetInterface<CComboBoxHandle>()) {
    FillList(combo, value);
  } else if (const auto list = widget.GetWidgetInterface<CListBoxHandle>()) {
    FillList(list, value);
  }
}

CQMVar ReadPosition(Widget& widget, const IQMVar&) {
  return VarList({widget.saved_position().x, widget.saved_position().y});
}

void ApplyPosition(Widget& widget, const IQMVar& value, const IQMVar&) {
  const Point position = VarToPoint(value);
  widget.SetPosition(position.x, position.y);
}

CQMVar ReadSize(Widget& widget, const IQMVar&) {
  return VarList({widget.saved_size().width, widget.saved_size().height});
}

void ApplySize(Widget& widget, const IQMVar& value, const IQMVar&) {
  const Size size = VarToSize(value);
  widget.SetSize(size.width, size.height);
}

CQMVar ReadTag(Widget& widget, const IQMVar&) {
  return widget.host()->GetProperties();
}

void ApplyTag(Widget& widget, const IQMVar& value, const IQMVar& original) {
  CQMVar properties(original);
  for (int i = 0, count = value.GetChildCount(); i < count; ++i) {
    const char* name = value.GetChildName(i);
    properties.Set(name, value.FindChild(name));
  }
  widget.SetProperties(properties);
}

CQMVar ReadText(Widget& widget, const IQMVar&) {
  return widget.host()->GetText();
}

void ApplyText(Widget& widget, const IQMVar& value, const IQMVar&) {
  widget.SetText(value.GetString());
}

CQMVar ReadVisible(Widget& widget, const IQMVar& value) {
  const IQMVar& properties = widget.GetProperties();
  if (properties.HasChild(kDefaultVisibleKey)) return properties.FindChild(kDefaultVisibleKey);
  return IsYes(value) ? "no" : "yes";
}

void ApplyVisible(Widget& widget, const IQMVar& value, const IQMVar&) {
  widget.SetVisible(IsYes(value));
}

struct Property {
  std::string_view key;
  CQMVar (*read)(Widget& widget, const IQMVar& value);
  void (*apply)(Widget& widget, const IQMVar& value, const IQMVar& original);
};

constexpr Property kProperties[] = {
    {"align", ReadAlign, ApplyAlign},
    {"autosize", ReadAutoSize, ApplyAutoSize},
    {"bitmap", ReadBitmap, ApplyBitmap},
    {"color", ReadColor, ApplyColor},
    {"font", ReadFont, ApplyFont},
    {"items", ReadItems, ApplyItems},
    {"pos", ReadPosition, ApplyPosition},
    {"size", ReadSize, ApplySize},
    {"tag", ReadTag, ApplyTag},
    {"text", ReadText, ApplyText},
    {"visible", ReadVisible, ApplyVisible},
};

const Property* FindProperty(std::string_view key) {
  const auto* found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                   [&](const Property& property) { return property.key == key; });
  return found == std::end(kProperties) ? nullptr : found;
}

}  // namespace

CQMVar ReadProperty(CSmartGraphObject& widget, std::string_view key, const IQMVar& value) {
  const Property* property = FindProperty(key);
  return property ? property->read(widget, value) : CQMVar();
}

void ApplyProperty(CSmartGraphObject& widget, std::string_view key, const IQMVar& value, const IQMVar& original) {
  if (const Property* property = FindProperty(key)) property->apply(widget, value, original);
}

}  // namespace vendrel

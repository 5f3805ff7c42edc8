#include "host/widgets/combo_box.h"

#include "core/strings.h"
#include "host/object_tree.h"
#include "host/skin_values.h"

namespace vendrel {
namespace {

constexpr float kDisabledTextTransparency = 0.5f;

}  // namespace

CComboBox::CComboBox(const IGraphObject& object, IHostOwner& owner)
    : CSmartGraphObject(object, owner),
      name_(host()->GetName()),
      text_name_(name_ + "_text"),
      button_name_(name_ + "_button"),
      options_name_(name_ + "_options"),
      options_(owner, CObject(owner, options_name_).get()),
      options_list_(options_.GetListBoxObject()),
      first_selected_(IsYes(host()->GetProperties().FindChild("first-selected"))),
      handle_reselection_(IsYes(host()->GetProperties().FindChild("handle-reselection"))),
      opens_on_hover_(VarToString(host()->GetProperties().FindChild("trigger-mode")) == "hover") {}

int CComboBox::OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  if (event == Event::TextChanged && NameOf(owner(), source) == options_name_) return Choose(param);
  if (event == Event::Click) OnClickAnywhere(source);
  if (event == Event::PointerEnter && opens_on_hover_) OnHoverAnywhere(source);
  return kNotHandled;
}

void CComboBox::OnClickAnywhere(const IGraphObject* source) {
  if (NameOf(owner(), source) == button_name_) {
    Toggle();
    return;
  }
  // Any object can declare itself a part of the box through "real-object".
  const bool is_part = WildcardMatch(options_name_ + '*', NameOf(owner(), source)) ||
                       name_ == CGraphObject(owner(), source).GetProperty("real-object").GetString();
  if (!is_part) CloseOptions();
}

void CComboBox::OnHoverAnywhere(const IGraphObject* source) {
  if (!GetOptions().IsVisible()) {
    if (IsNamedAfterBox(source)) Toggle();
  } else if (!NameOf(owner(), source).empty() && !IsDescendantOf(owner(), source, host().get())) {
    CloseOptions();
  }
}

bool CComboBox::IsNamedAfterBox(const IGraphObject* object) const {
  return WildcardMatch(name_ + '*', NameOf(owner(), object));
}

CObject CComboBox::FindTextObject() const {
  return {owner(), text_name_, host().get()};
}

void* CComboBox::GetInterface(InterfaceId id) {
  if (id == InterfaceId::ComboBox) return AsOwnInterface<CComboBoxHandle>(this);
  return CSmartGraphObject::GetInterface(id);
}

int CComboBox::SetEnabled(bool enabled) {
  CObject(owner(), button_name_).SetEnabled(enabled);
  if (const CObject text{owner(), text_name_}) {
    text->SetEnabled(enabled);
    text->SetTransparency(enabled ? 0 : kDisabledTextTransparency);
  }
  CObject(owner(), options_name_).SetEnabled(enabled);
  return host()->SetEnabled(enabled);
}

const char* CComboBox::GetText() {
  const CObject text = FindTextObject();
  return text ? text->GetText() : "";
}

int CComboBox::SetText(const char* text) {
  if (!options_list_) return -1;
  const std::string wanted = text;  // It may be the text of one of the objects that change below.
  const bool is_option = options_->SetText(wanted.c_str()) == 0;
  const IQMVar* item = options_list_->GetSelectedData();
  if (is_option && item && !GetProperties().HasChild("skip-refresh")) {
    Choose(*item);
  } else {
    FindTextObject().SetText(wanted);
  }
  return 0;
}

bool CComboBox::FitsInRect(const Rect& rect, int count) {
  if (!CSmartGraphObject::FitsInRect(rect, count)) return false;
  CSmartGraphObject* drop_down = FromProxy(options_.get());
  return !drop_down || drop_down->FitsInRect(rect, count);
}

int CComboBox::AddItem(const char* text, const IQMVar& data) {
  if (!options_list_) return -1;
  const CQMVar item = VarMap({{"text", text}, {"data", data}});
  const int result = options_list_->AddItem(text, item);
  if (first_selected_ && !selected_) Choose(item);
  return result;
}

int CComboBox::Clear() {
  if (!options_list_) return -1;
  value_ = CQMVar();
  selected_ = false;
  SetText(host()->GetProperties().FindChild("default-text").GetString());
  options_list_->Clear();
  return 0;
}

int CComboBox::SelectIndex(int index) {
  if (!options_list_) return -1;
  const int result = options_list_->SelectItem(index);
  if (result != 0) return result;
  if (const IQMVar* item = options_list_->GetSelectedData()) Choose(*item);
  return 0;
}

int CComboBox::SelectItem(IGraphObject*, const IQMVar& item) {
  return Choose(item);
}

int CComboBox::ToggleDropDown(IGraphObject*, const IQMVar&) {
  return Toggle();
}

int CComboBox::CloseDropDown(IGraphObject*, const IQMVar&) {
  return CloseOptions();
}

int CComboBox::Choose(const IQMVar& item) {
  // The game's handler of the choice may refill the list, which is the end of `item`.
  const std::string text = VarToString(item.FindChild("text"));
  value_ = CQMVar(item.FindChild("data"));
  selected_ = true;

  // The host reports only a text that changed.
  const bool report_again = handle_reselection_ && text == host()->GetText();
  host()->SetText(text.c_str());
  if (report_again) host()->SendEvent(Event::TextChanged, EmptyVar());

  FindTextObject().SetText(text);
  if (const CGraphObject options = GetOptions(); options.IsVisible()) {
    options.SetVisible(false);
    CObject(owner(), button_name_).SetFocus();
  }
  return 0;
}

int CComboBox::Toggle() {
  const CGraphObject options = GetOptions();
  if (!options || !IsEnabled()) return kNotHandled;
  owner().PlaySound("button");
  const bool show = !options.IsVisible();
  options.SetVisible(show);
  if (show) options.SetFocus();
  return kNotHandled;
}

int CComboBox::CloseOptions() {
  if (const CGraphObject options = GetOptions(); options.IsVisible()) options.SetVisible(false);
  return kNotHandled;
}

}  // namespace vendrel

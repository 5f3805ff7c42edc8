/*
 * Keeps the contents of list boxes, combo boxes and scroll bars in memory, and logs what the
 * module does to them. List and combo box share Items, where selections by index or by text end in
 * Items::Select, which sets the index and the remembered text together. An index of -1 means that
 * nothing is selected. Scroll bars keep named numbers that have no effect on each other.
 */
#include "sandbox/host/lists.h"

#include <algorithm>

#include "sandbox/common/error.h"

namespace vendrel::sandbox {

void Items::Select(int index) {
  // Has turns the index into an unsigned number, so -1 fails the range test too. A bad index
  // clears the remembered text as well as the selection.
  selected = Has(index) ? index : -1;
  last_selected_text = Has(index) ? all[index].FindChild("text").GetString() : "";
}

bool Items::SelectText(std::string text) {
  const int before = selected;
  const auto has_text = [&](const Var& item) { return item.FindChild("text").GetString() == text; };
  // When no item matches, the distance equals the item count, which Select treats as out of range
  // and so deselects.
  Select(static_cast<int>(std::find_if(all.begin(), all.end(), has_text) - all.begin()));
  return selected != before;
}

void Items::Describe(Var& state) const {
  Var list = Var::Map();
  for (const Var& item : all) list.Append(item);
  state.Set("items", std::move(list)).Set("selected", selected);
}

int ListBox::AddItem(const char* text, const IQMVar& data) {
  Record("AddItem", text, data);
  items_.Add(text, data);
  return 0;
}

const IQMVar* ListBox::GetSelectedData() {
  Enter("GetSelectedData");
  return items_.SelectedData();
}

int ListBox::RemoveItem(int index) {
  Record("RemoveItem", index);
  if (!items_.Has(index)) return -1;
  items_.all.erase(items_.all.begin() + index);
  // Keeps the same item selected as later ones move up: with 2 selected, removing 0 gives 1,
  // removing 2 gives -1 and removing 3 changes nothing.
  if (index <= items_.selected) items_.selected = index == items_.selected ? -1 : items_.selected - 1;
  return 0;
}

int ListBox::Clear() {
  // The remembered text stays, so RestoreSelection can find the item again once the list has been
  // refilled.
  items_.all.clear();
  items_.selected = -1;
  return Record("Clear");
}

int ListBox::SelectItem(int index) {
  items_.Select(index);
  return Record("SelectItem", index);
}

bool ListBox::SelectDefault() {
  Record("SelectDefault");
  const int before = items_.selected;
  items_.Select(0);
  return items_.selected != before;
}

bool ListBox::RestoreSelection() {
  Record("RestoreSelection");
  return items_.SelectText(items_.last_selected_text);
}

ComboBox::ComboBox(Object& object, const Var& entry) : FacetOf(object) {
  const Var& items = entry.FindChild("items");
  for (int i = 0; i < items.GetChildCount(); ++i) items_.all.push_back(items.FindChildAt(i));
}

void ComboBox::Choose(const std::string& text) {
  items_.SelectText(text);
  if (!items_.SelectedData()) throw Error("there is no item \"" + text + "\"");
}

int ComboBox::AddItem(const char* text, const IQMVar& data) {
  Record("AddItem", text, data);
  items_.Add(text, data);
  return 0;
}

const IQMVar& ComboBox::GetValue() {
  Enter("GetValue");
  const Var* data = items_.SelectedData();
  return data ? *data : Var::Null();
}

int ComboBox::Clear() {
  items_ = {};
  return Record("Clear");
}

int ComboBox::SelectIndex(int index) {
  items_.Select(index);
  return Record("SelectIndex", index);
}

int ComboBox::SelectItem(IGraphObject*, const IQMVar& item) {
  items_.SelectText(item.FindChild("text").GetString());
  open_ = false;
  return Record("SelectItem", item);
}

int ComboBox::ToggleDropDown(IGraphObject*, const IQMVar&) {
  Record("ToggleDropDown");
  open_ = !open_;
  return kNotHandled;
}

int ComboBox::CloseDropDown(IGraphObject*, const IQMVar&) {
  Record("CloseDropDown");
  open_ = false;
  return kNotHandled;
}

int ScrollBar::Read(const char* operation, const char* name) {
  Enter(operation);
  return values_.FindChild(name).GetInt();
}

int ScrollBar::Write(const char* operation, const char* name, int value) {
  // The name is also the key under which Describe shows the value.
  values_.Set(name, value);
  return Record(operation, value);
}

}  // namespace vendrel::sandbox

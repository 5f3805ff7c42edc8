/*
 * Keeps the items and a selection made of an index and a text. Both parts are written only in
 * Select, through which the other methods go, so they stay in step. After the items change,
 * RestoreSelection looks the text up again to correct the index.
 */
#include "host/widgets/lists/list_base.h"

#include <algorithm>

namespace vendrel {

const CListBase::Item* CListBase::GetItem(int index) const {
  return index >= 0 && index < count() ? &items_[index] : nullptr;
}

int CListBase::AddItem(const char* text, const IQMVar& data) {
  items_.push_back({text, text, CQMVar(data)});
  return 0;
}

const IQMVar* CListBase::GetSelectedData() {
  const Item* item = GetItem(selected_index_);
  return item ? &item->data : nullptr;
}

int CListBase::RemoveItem(int index) {
  if (!GetItem(index)) return -1;
  items_.erase(items_.begin() + index);
  RestoreSelection();
  return 0;
}

int CListBase::Clear() {
  items_.clear();
  return 0;
}

int CListBase::SelectItem(int index) {
  return Select(index) ? 0 : -1;
}

bool CListBase::SelectDefault() {
  return Select(select_first_by_default_ ? 0 : kNoIndex);
}

bool CListBase::RestoreSelection() {
  // An empty text means that nothing was selected, or an item without text.
  if (selected_text_.empty()) return select_first_by_default_ && SelectDefault();
  const int index = FindItemByText(selected_text_);
  // If the last of 5 items was selected and is removed, min(3, 4) selects item 3. In an empty list
  // the result is -1, no selection.
  return Select(index != kNoIndex ? index : std::min(count() - 1, selected_index_));
}

bool CListBase::Select(int index) {
  const Item* item = GetItem(index);
  // The index is stored before the texts are compared, so it also moves between items with equal
  // texts, although the answer is then false.
  selected_index_ = item ? index : kNoIndex;
  const std::string_view text = item ? std::string_view(item->text) : "";
  if (text == selected_text_) return false;
  selected_text_ = text;
  return true;
}

int CListBase::FindItemByText(std::string_view text) const {
  const auto found = std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return item.text == text; });
  return found == items_.end() ? kNoIndex : static_cast<int>(found - items_.begin());
}

}  // namespace vendrel

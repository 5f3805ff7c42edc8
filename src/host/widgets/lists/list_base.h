#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/var.h"
#include "vendrel/list_objects.h"

namespace vendrel {

/// Stands for "no item" and for "no slot".
inline constexpr int kNoIndex = -1;

/// The items of a list and its selection. The selection is remembered by its text: it survives changes of the items,
/// and moving it between two items with the same text counts as no change. Host thread only.
class CListBase : public IListBoxObject {
 public:
  struct Item {
    /// What the selection and the drawing know the item by.
    std::string text;
    std::string display_text;
    CQMVar data;
  };

  int AddItem(const char* text, const IQMVar& data) override;
  const IQMVar* GetSelectedData() override;
  int RemoveItem(int index) override;
  /// Keeps the selection, for RestoreSelection to find among the next items.
  int Clear() override;
  /// -1 when that was no change.
  int SelectItem(int index) override;
  bool SelectDefault() override;
  /// When the text is gone, takes the item nearest to the old index.
  bool RestoreSelection() override;
  void OnSelectionChanged() override {}

  /// Selects an item; none for an index outside the items. True when the selected text changed.
  bool Select(int index);
  /// The first item with exactly that text, or kNoIndex.
  int FindItemByText(std::string_view text) const;

  int count() const { return static_cast<int>(items_.size()); }
  int selected_index() const { return selected_index_; }
  /// Null outside the items. Valid until they change.
  const Item* GetItem(int index) const;

 protected:
  /// Whether the default selection is the first item, or none.
  bool select_first_by_default_ = true;

 private:
  std::vector<Item> items_;
  int selected_index_ = kNoIndex;
  std::string selected_text_;
};

}  // namespace vendrel

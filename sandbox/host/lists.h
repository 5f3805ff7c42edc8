#pragma once

#include <vector>

#include "sandbox/host/facet.h"
#include "vendrel/list_objects.h"

namespace vendrel::sandbox {

/// The items {"text", "data"} of a list or a combo box, and the one that is selected.
struct Items {
  bool Has(int index) const { return static_cast<std::size_t>(index) < all.size(); }
  void Add(const char* text, const IQMVar& data) { all.push_back(Var().Set("text", text).Set("data", data)); }
  void Select(int index);
  /// Selects the first item with that text, or none. True when that changed the selection.
  bool SelectText(std::string text);
  const Var* SelectedData() const { return Has(selected) ? &all[selected].FindChild("data") : nullptr; }
  void Describe(Var& state) const;

  std::vector<Var> all;
  int selected = -1;
  std::string last_selected_text;
};

/// State: "items", "selected". The default selection is the first item.
class ListBox final : public FacetOf<IListBoxObject> {
 public:
  ListBox(Object& object, const Var&) : FacetOf(object) {}
  void Describe(Var& state) override { items_.Describe(state); }

  int AddItem(const char* text, const IQMVar& data) override;
  const IQMVar* GetSelectedData() override;
  int RemoveItem(int index) override;
  int Clear() override;
  int SelectItem(int index) override;
  bool SelectDefault() override;
  bool RestoreSelection() override;
  void OnSelectionChanged() override { Record("OnSelectionChanged"); }

 private:
  Items items_;
};

/// State: "items", "selected", "open".
class ComboBox final : public FacetOf<IComboBoxObject> {
 public:
  /// Starts with the entry's "items".
  ComboBox(Object& object, const Var& entry);
  void Describe(Var& state) override { items_.Describe(state.Set("open", open_)); }

  int AddItem(const char* text, const IQMVar& data) override;
  const IQMVar& GetValue() override;
  int Clear() override;
  int SelectIndex(int index) override;
  int SelectItem(IGraphObject* source, const IQMVar& item) override;
  int ToggleDropDown(IGraphObject* source, const IQMVar& param) override;
  int CloseDropDown(IGraphObject* source, const IQMVar& param) override;

  /// The player chooses the item with that text. Throws Error when there is none.
  void Choose(const std::string& text);

 private:
  Items items_;
  bool open_ = false;
};

/// State: "scroll", "range", "page", "step". They are only stored.
class ScrollBar final : public FacetOf<IScrollBarObject> {
 public:
  ScrollBar(Object& object, const Var&) : FacetOf(object) {}
  void Describe(Var& state) override { state.Merge(values_); }

  int GetPosition() override { return Read("GetPosition", "scroll"); }
  int GetPageSize() override { return Read("GetPageSize", "page"); }
  int GetRange() override { return Read("GetRange", "range"); }
  int SetPosition(int position) override { return Write("SetScrollPosition", "scroll", position); }
  int SetRange(int total) override { return Write("SetRange", "range", total); }
  int SetPageSize(int page) override { return Write("SetPageSize", "page", page); }
  int SetStep(int step) override { return Write("SetStep", "step", step); }

 private:
  int Read(const char* operation, const char* name);
  int Write(const char* operation, const char* name, int value);

  Var values_ = Var().Set("scroll", 0).Set("range", 0).Set("page", 0).Set("step", 0);
};

}  // namespace vendrel::sandbox

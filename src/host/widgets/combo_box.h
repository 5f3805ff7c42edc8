#pragma once

#include <string>

#include "core/var.h"
#include "host/object.h"
#include "host/smart_graph_object.h"
#include "vendrel/list_objects.h"

namespace vendrel {

/// The widget "combobox". Its parts are named after its own object N: "N_button" opens and closes the drop-down
/// "N_options", usually a list box, and "N_text" shows the choice. The chosen text is also written to N itself, so the
/// game sees a choice as Event::TextChanged of N and then asks GetValue.
///
/// AddItem, Clear, SelectIndex and SetText do nothing and answer -1 when the drop-down is missing or is no list.
class CComboBox : public CSmartGraphObject, public IComboBoxObject {
 public:
  CComboBox(const IGraphObject& host, IHostOwner& owner);

  /// Takes the drop-down's report of a choice, and opens and closes the drop-down on clicks and, with "trigger-mode"
  /// "hover", on pointer moves. Swallows everything once the module is closed.
  int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

  void* GetInterface(InterfaceId id) override;
  /// Enables or disables the parts too, and dims the text while disabled.
  int SetEnabled(bool enabled) override;
  /// What "N_text" shows; empty without that object.
  const char* GetText() override;
  /// Chooses the item with that text. Any other text, and with the property "skip-refresh" every text, is only shown.
  int SetText(const char* text) override;
  /// Whether both the box and its drop-down fit.
  bool FitsInRect(const Rect& rect, int count) override;

  /// With "first-selected" the first item that is added becomes the value.
  int AddItem(const char* text, const IQMVar& data) override;
  const IQMVar& GetValue() override { return value_; }
  /// Shows the property "default-text".
  int Clear() override;
  /// An index outside the items leaves the value as it is.
  int SelectIndex(int index) override;
  /// With "handle-reselection" the item that is already shown is reported again.
  int SelectItem(IGraphObject* source, const IQMVar& item) override;
  /// Does nothing while the box is disabled.
  int ToggleDropDown(IGraphObject* source, const IQMVar& param) override;
  int CloseDropDown(IGraphObject* source, const IQMVar& param) override;

 protected:
  /// The drop-down as it was found when the box was made, through its widget; empty when it is missing.
  const CGraphObject& GetOptions() const { return options_; }
  /// What SelectItem, ToggleDropDown and CloseDropDown do, which need no source; the box's own clicks come here too.
  int Choose(const IQMVar& item);
  virtual int Toggle();
  int CloseOptions();
  /// Whether the object's name starts with the box's own, as those of all its parts do.
  bool IsNamedAfterBox(const IGraphObject* object) const;

 private:
  void OnClickAnywhere(const IGraphObject* source);
  void OnHoverAnywhere(const IGraphObject* source);
  CObject FindTextObject() const;

  const std::string name_;
  const std::string text_name_;
  const std::string button_name_;
  const std::string options_name_;
  const CGraphObject options_;
  const CListBoxHandle options_list_;
  const bool first_selected_;
  const bool handle_reselection_;
  const bool opens_on_hover_;

  CQMVar value_;
  /// Whether an item was chosen since the last Clear.
  bool selected_ = false;
};

}  // namespace vendrel

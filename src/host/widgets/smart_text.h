#pragma once

#include <string>

#include "host/widgets/trigger_box.h"

namespace vendrel {

/// The text that a widget shows for `text` under its "format": every tag of the template stands for the text. An empty
/// text stays empty, and without a template the text stays as it is.
std::string ApplyTextFormat(const std::string& format, const char* text);

/// The widget "smarttext": a text that passes through the template "format" on its way to the host.
class CSmartText : public CTriggerBox {
 public:
  CSmartText(const IGraphObject& host, IHostOwner& owner);

  int SetText(const char* text) override;
  /// A "format" among the new properties holds from the next SetText on.
  int SetProperties(const IQMVar& properties) override;

 private:
  std::string format_;
};

/// The widget "dynamic-textbox": a box that fits itself around a text object, which has the box's name followed by
/// "_text". The properties "padding", "min-size" and "max-size" govern its size; its own "format" is not used.
class CDynamicText : public CSmartText {
 public:
  CDynamicText(const IGraphObject& host, IHostOwner& owner);

  /// The text of the text object; empty without one.
  const char* GetText() override;
  /// Sets the text object's text and resizes the box. -1, with nothing changed, without a text object.
  int SetText(const char* text) override;

 private:
  /// Only the widths are compared, but a limit that applies replaces the height too.
  Size LimitSize(Size wanted) const;

  const std::string text_name_;
  const Point padding_;
  const Size min_size_;
  const Size max_size_;
};

}  // namespace vendrel

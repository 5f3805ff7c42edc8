/*
 * Puts text through a template before it reaches the host, and fits a box around a separate text
 * object. CSmartText formats and forwards; CDynamicText replaces that path with setting the text
 * object, measuring what it shows and resizing itself.
 */
#include "host/widgets/smart_text.h"

#include "core/numbers.h"
#include "core/tags.h"
#include "host/skin_values.h"

namespace vendrel {

std::string ApplyTextFormat(const std::string& format, const char* text) {
  // Checked before the template, which would otherwise show its fixed words around nothing.
  if (!text || !*text) return {};
  return format.empty() ? text : FormatWithValue(format, text);
}

CSmartText::CSmartText(const IGraphObject& host, IHostOwner& owner)
    : CTriggerBox(host, owner), format_(config().FindChild("format").GetString()) {}

int CSmartText::SetText(const char* text) {
  return host()->SetText(ApplyTextFormat(format_, text).c_str());
}

// The text already on display is not formatted again.
int CSmartText::SetProperties(const IQMVar& properties) {
  if (properties.HasChild("format")) format_ = properties.FindChild("format").GetString();
  return host()->SetProperties(properties);
}

CDynamicText::CDynamicText(const IGraphObject& object, IHostOwner& owner)
    : CSmartText(object, owner),
      text_name_(std::string(host()->GetName()) + "_text"),
      padding_(VarToPoint(config().FindChild("padding"))),
      min_size_(VarToSize(config().FindChild("min-size"))),
      max_size_(VarToSize(config().FindChild("max-size"))) {
  // Setting the present text again gives the box its first size. The copy keeps the text
  // independent of the object that is about to change.
  const std::string text = CDynamicText::GetText();
  CDynamicText::SetText(text.c_str());
}

const char* CDynamicText::GetText() {
  const CObject text_object(owner(), text_name_);
  return text_object ? text_object->GetText() : "";
}

int CDynamicText::SetText(const char* text) {
  const CObject text_object(owner(), text_name_);
  if (!text_object.SetText(text)) return -1;

  // The text is read back because the text object may have a template of its own.
  const std::string shown = text_object.GetText();
  const std::string font = text_object.GetFont();
  const Size measured = text_object.GetEngine()->MeasureText(shown.c_str(), font.c_str());
  // Padding is added once to each dimension, not per side: a text of 80 by 16 with padding (10, 4)
  // wants 90 by 20.
  const Size size = LimitSize(
      {ClampToInt(std::int64_t{measured.width} + padding_.x), ClampToInt(std::int64_t{measured.height} + padding_.y)});
  SetSize(size.width, size.height);
  return 0;
}

// A limit of 0 by 0 means none, and the minimum is tested first. With a minimum of 100 by 30, a
// wanted 90 by 40 becomes 100 by 30.
Size CDynamicText::LimitSize(Size wanted) const {
  if (min_size_ != Size{} && min_size_.width > wanted.width) return min_size_;
  if (max_size_ != Size{} && max_size_.width < wanted.width) return max_size_;
  return wanted;
}

}  // namespace vendrel

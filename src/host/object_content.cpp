/*
 * Puts typed text, a bitmap or a page message into a skin object. Each entry point first checks
 * that its handle reaches what it needs, and returns without effect when it does not. The browser
 * message is built in two steps, the template first and the script around it last.
 */
#include "host/object_content.h"

#include "core/encoding.h"
#include "core/tags.h"
#include "core/web.h"

namespace vendrel {
namespace {

std::string FillMessagePage(const CEngine& engine, const std::string& message, const std::string& page_template) {
  // Without a template the message passes through as it is, and no engine option is read.
  if (page_template.empty()) return message;
  const TagValues values = {
      {"message", message},
      {"customersupport", engine.GetStringOption("errormessage_customersupport")},
      {"downloadurl", engine.GetStringOption("errormessage_downloadurl")},
      {"datadir", engine.GetDataFolderUrl()},
  };
  return FormatWithTags(page_template, values);
}

}  // namespace

void TypeText(std::string_view text, const CEditHandle& edit) {
  if (!edit) return;
  // A character that takes two UTF-16 units arrives as two TypeChar calls.
  for (const char16_t unit : Utf8ToWide(text)) edit->TypeChar(unit);
}

bool SetObjectBitmap(const CGraphObject& object, const std::string& bitmap, const std::string& suffix) {
  const auto target = object.GetBitmapObject();
  if (!target) return false;
  // Success is read from the object's size after the resize. For "icon" with the suffix "hot",
  // "icon_hot" is tried first, and "icon" only when the size is still empty.
  const auto load = [&](const std::string& name) {
    target->SetBitmap(name.c_str(), /*resize=*/true);
    return object.GetSize() != Size{};
  };
  return (!suffix.empty() && load(bitmap + "_" + suffix)) || load(bitmap);
}

bool SetBrowserMessageText(const CGraphObject& browser, const std::string& message, const std::string& page_template) {
  if (!browser) return false;
  const std::string text = FillMessagePage(browser.GetEngine(), message, page_template);
  // Escaping comes after the template is filled in, so it covers the template's characters as well
  // as the message's. The catch keeps a page without setText from raising a script error.
  return browser.ExecuteScript("try { setText(\"" + EscapeJsString(text) + "\");}catch(e){;}");
}

}  // namespace vendrel

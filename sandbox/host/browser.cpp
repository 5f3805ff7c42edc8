#include "sandbox/host/browser.h"

#include "sandbox/common/utf16.h"

namespace vendrel::sandbox {
namespace {

class NativeCall final : public IChromiumBrowserFunction {
 public:
  NativeCall(const std::string& name, const std::vector<std::string>& arguments) : name_(ToUtf16(name)) {
    for (const std::string& argument : arguments) arguments_.push_back(ToUtf16(argument));
  }

  const char16_t* GetName() const override { return name_.c_str(); }
  int GetArgCount() const override { return static_cast<int>(arguments_.size()); }
  const char16_t* GetArg(int index) const override {
    return index >= 0 && index < GetArgCount() ? arguments_[index].c_str() : nullptr;
  }

 private:
  std::u16string name_;
  std::vector<std::u16string> arguments_;
};

}  // namespace

void* Browser::GetInterface(InterfaceId id) {
  return id == IBrowserObject::kId ? static_cast<IBrowserObject*>(this) : nullptr;
}

void* Chromium::GetInterface(InterfaceId id) {
  return id == IChromiumObject::kId ? static_cast<IChromiumObject*>(this) : Browser::GetInterface(id);
}

void Browser::CheckNothingHeld() {
  if (!handlers_.empty()) Fail("a handler is still registered");
  handlers_.clear();
}

void Browser::ReportCreated() {
  Notify([](auto& handler) { handler.OnBrowserCreated(); });
}

void Browser::FinishLoad(const std::string& url, int http_status) {
  Notify([wide = ToUtf16(url), http_status](auto& handler) { handler.OnLoadEnd(wide.c_str(), http_status); });
}

void Browser::ReportText(const std::string& text) {
  Notify([&](auto& handler) { handler.OnText(ToUtf16(text).c_str()); });
}

void Browser::ReportTextPair(const std::string& first, const std::string& second) {
  Notify([&](auto& handler) { handler.OnTextPair(ToUtf16(first).c_str(), ToUtf16(second).c_str()); });
}

void Browser::CallNative(const std::string& name, const std::vector<std::string>& arguments) {
  const NativeCall call(name, arguments);
  Notify([&](auto& handler) { handler.OnFunctionCall(&call); });
}

int Browser::Navigate(const IQMVar& pages) {
  Record("Navigate", pages);
  if (result_ == 0) url_ = pages.FindChildAt(0).FindChildAt(0).FindChild("url").GetString();
  return result_;
}

void Browser::LoadHtml(const char* base_url, const char* html) {
  Record("LoadHtml", base_url, html);
  url_ = base_url;
}

void Browser::OpenUrl(const char* url) {
  Record("OpenUrl", url);
  url_ = url;
}

void Browser::SetElementValue(const char* frame, const char* element, const char* value) {
  Record("SetElementValue", frame, element, value);
}

int Browser::ExecuteScript(const char* script) {
  Record("ExecuteScript", script);
  return result_;
}

const char16_t* Browser::GetWideText() {
  Enter("GetWideText");
  wide_text_ = ToUtf16(url_);
  return wide_text_.c_str();
}

void Browser::RequestPageText(const char16_t* which) {
  Record("RequestPageText", ToUtf8(which ? which : u""));
}

int Browser::Register(const char* operation, Registration registration) {
  Record(operation);
  handlers_[++last_id_] = registration;
  return last_id_;
}

void Browser::Unregister(const char* operation, int id, bool attached) {
  Record(operation);
  const auto removed = handlers_.extract(id);
  if (!removed || removed.mapped().attached != attached) Fail(std::string(operation) + " matches no registration");
}

void Browser::Notify(const std::function<void(IChromiumBrowserHandler&)>& call) {
  // A handler may register or remove others, so each is looked up afresh.
  const int newest = last_id_;
  for (auto next = handlers_.begin(); next != handlers_.end() && next->first <= newest;) {
    const int id = next->first;
    call(*next->second.handler);
    next = handlers_.upper_bound(id);
  }
}

}  // namespace vendrel::sandbox

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sandbox/host/facet.h"
#include "vendrel/browser.h"

namespace vendrel::sandbox {

/// A browser that loads nothing and answers only IBrowserObject. State: "url", the address last opened.
class Browser : public FacetOf<IChromiumObject> {
 public:
  Browser(Object& object, const Var&) : FacetOf(object) {}
  void* GetInterface(InterfaceId id) override;
  void Describe(Var& state) override { state.Set("url", url_).Set("handlers", handlers_.size()); }
  void CheckNothingHeld() override;

  /// What Navigate and ExecuteScript answer from now on; at first 0, success.
  void SetResult(int result) { result_ = result; }

  // The page's side. Each calls every registered handler.
  void ReportCreated();
  void FinishLoad(const std::string& url, int http_status);
  void ReportText(const std::string& text);
  void ReportTextPair(const std::string& first, const std::string& second);
  void CallNative(const std::string& name, const std::vector<std::string>& arguments);

  int Navigate(const IQMVar& pages) override;
  void LoadHtml(const char* base_url, const char* html) override;
  void OpenUrl(const char* url) override;
  void SetElementValue(const char* frame, const char* element, const char* value) override;
  int ExecuteScript(const char* script) override;
  void Activate() override { Record("Activate"); }
  int AttachHandler(IChromiumBrowserHandler* handler) override { return Register("AttachHandler", {handler, true}); }
  void DetachHandler(int id) override { Unregister("DetachHandler", id, true); }
  int AddHandler(IChromiumBrowserHandler* handler) override { return Register("AddHandler", {handler, false}); }
  void RemoveHandler(int id) override { Unregister("RemoveHandler", id, false); }
  void Tick() override { Record("Tick"); }
  /// The address last opened.
  const char16_t* GetWideText() override;
  void RequestPageText(const char16_t* which) override;

 private:
  struct Registration {
    IChromiumBrowserHandler* handler;
    bool attached;
  };

  int Register(const char* operation, Registration registration);
  void Unregister(const char* operation, int id, bool attached);
  void Notify(const std::function<void(IChromiumBrowserHandler&)>& call);

  std::string url_;
  std::u16string wide_text_;
  int result_ = 0;
  int last_id_ = 0;
  std::map<int, Registration> handlers_;
};

/// A browser that answers IChromiumObject too. State: also "handlers", their number.
class Chromium final : public Browser {
 public:
  using Browser::Browser;
  void* GetInterface(InterfaceId id) override;
};

}  // namespace vendrel::sandbox

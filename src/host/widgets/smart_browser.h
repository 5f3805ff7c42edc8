#pragma once

#include <string>

#include "host/browser_handler.h"
#include "host/host_interface.h"
#include "host/smart_graph_object.h"

namespace vendrel {

/// The component type "smartbrowser": a page view that looks after itself. It loads the HTML of its property "source"
/// or else the address "url", in both of which [server] stands for the content server. Every loaded page gets the
/// server's language and the "static_texts" {class name: HTML}, and may hide the object's parent by the command
/// "close". An object without IChromiumObject loads nothing.
class CSmartBrowser : public CSmartGraphObject, private CChromiumBrowserHandler {
 public:
  CSmartBrowser(const IGraphObject& host, IHostOwner& owner);

  int OnEvent(const IGraphObject* source, Event event, const IQMVar& param) override;
  int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

 private:
  void LoadFirstPage();
  void OnLoadEnd(const std::u16string& url, int http_status) override;

  /// The browser of the host object, looked up at each use: none once the module has left.
  CChromiumHandle Chromium() const { return HostInterface<CChromiumHandle>(owner(), host().get()); }
};

}  // namespace vendrel

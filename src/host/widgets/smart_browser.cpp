#include "host/widgets/smart_browser.h"

#include <string_view>

#include "core/tags.h"
#include "core/web.h"
#include "host/browser_object.h"

namespace vendrel {
namespace {

std::string LanguageScript(std::string_view language) {
  return R"(document.querySelector("html").setAttribute("lang", ")" + EscapeJsString(language) + "\");";
}

std::string StaticTextScript(std::string_view class_name, std::string_view html) {
  return R"(var elms = document.querySelectorAll(".)" + EscapeJsString(class_name) +
         "\"); for(var i = 0;i<elms.length;i++) {elms[i].innerHTML=\"" + EscapeJsString(html) + "\";}";
}

}  // namespace

CSmartBrowser::CSmartBrowser(const IGraphObject& host, IHostOwner& owner) : CSmartGraphObject(host, owner) {
  const auto chromium = Chromium();
  if (!chromium) return;
  CChromiumBrowserObject(owner, &host).AddHandler(this);
  chromium->Activate();
  LoadFirstPage();
}

void CSmartBrowser::LoadFirstPage() {
  const IQMVar& properties = GetProperties();
  const auto with_server = [&](const char* key) {
    return FormatWithTag(properties.FindChild(key).GetString(), "server", CEngine(owner()).GetServerAddress());
  };
  // The address is made before the browser is reached: making it asks the host, and the module may leave meanwhile.
  if (properties.HasChild("source")) {
    const std::string source = with_server("source");
    host()->SetText(source.c_str());
  } else if (properties.HasChild("url")) {
    const std::string url = with_server("url");
    if (const auto chromium = Chromium()) chromium->OpenUrl(url.c_str());
  }
}

void CSmartBrowser::OnLoadEnd(const std::u16string& /*url*/, int /*http_status*/) {
  const std::string language = owner().GetServerLanguage();
  if (const auto chromium = Chromium(); chromium && !language.empty()) {
    chromium->ExecuteScript(LanguageScript(language).c_str());
  }

  // A copy, because a script may raise events whose handlers replace the properties.
  const CQMVar texts(GetProperties().FindChild("static_texts"));
  for (int i = 0; i < texts.GetChildCount(); ++i) {
    const char* class_name = texts.GetChildName(i);
    // Asked again each time, since a script may lead to a handler that leaves the host.
    const auto chromium = Chromium();
    if (!chromium) return;
    chromium->ExecuteScript(StaticTextScript(class_name, texts.FindChild(class_name).GetString()).c_str());
  }
}

int CSmartBrowser::OnEvent(const IGraphObject* /*source*/, Event event, const IQMVar& param) {
  if (event == Event::PageCommand && std::string_view(param.FindChild("command").GetString()) == "close") {
    CGraphObject(owner(), GetParent()).SetVisible(false);
  }
  return kNotHandled;
}

int CSmartBrowser::OnBroadcastEvent(const IGraphObject* /*source*/, Event event, const IQMVar& /*param*/) {
  if (event != Event::Timer) return kNotHandled;
  if (const auto chromium = Chromium()) chromium->Tick();
  return kNotHandled;
}

}  // namespace vendrel

/*
 * Turns operations on a skin object into calls on the host's browser interfaces, which are fetched
 * anew at each use rather than kept. Navigation, page content and element values go through
 * GetBrowserObject; activation, ticks, handlers and page text go through GetChromiumObject.
 * Addresses from outside take an admission step first, singly in OpenOutsideUrl or as a pack in
 * OpenUrls.
 */
#include "host/browser_object.h"

#include <optional>

#include "core/web.h"

namespace vendrel {

void CChromiumBrowserObject::Show() const {
  if (!IsVisible()) SetVisible(true);
}

void CChromiumBrowserObject::Hide() const {
  if (IsVisible()) SetVisible(false);
}

void CChromiumBrowserObject::Enable() const {
  if (!IsEnabled()) SetEnabled(true);
}

void CChromiumBrowserObject::Disable() const {
  if (IsEnabled()) SetEnabled(false);
}

void CChromiumBrowserObject::Activate() const {
  if (const auto chromium = GetChromiumObject()) chromium->Activate();
}

void CChromiumBrowserObject::Tick() const {
  if (const auto chromium = GetChromiumObject()) chromium->Tick();
}

void CChromiumBrowserObject::OpenUrl(const TextArg& url) const {
  // The address goes to the host as it stands, with no admission here; one from outside the module
  // belongs in OpenOutsideUrl.
  if (const auto browser = GetBrowserObject()) browser->OpenUrl(url.c_str());
}

bool CChromiumBrowserObject::OpenOutsideUrl(std::string_view url) const {
  const std::optional<std::string> admitted = AdmitBrowserAddress(url, owner());
  // What is opened is the text that the admission returned, not the argument. The result tells
  // only of the admission: it is true even when OpenUrl finds no browser.
  if (admitted) OpenUrl(*admitted);
  return admitted.has_value();
}

void CChromiumBrowserObject::LoadHtml(const TextArg& base_url, const TextArg& html) const {
  if (const auto browser = GetBrowserObject()) browser->LoadHtml(base_url.c_str(), html.c_str());
}

void CChromiumBrowserObject::SetElementValue(const TextArg& frame, const TextArg& element, const TextArg& value) const {
  if (const auto browser = GetBrowserObject()) {
    browser->SetElementValue(frame.c_str(), element.c_str(), value.c_str());
  }
}

void CChromiumBrowserObject::AttachHandler(CChromiumBrowserHandler* handler) const {
  Register(handler, CChromiumBrowserHandler::Registration::Attached);
}

void CChromiumBrowserObject::AddHandler(CChromiumBrowserHandler* handler) const {
  Register(handler, CChromiumBrowserHandler::Registration::Added);
}

void CChromiumBrowserObject::Register(CChromiumBrowserHandler* handler,
                                      CChromiumBrowserHandler::Registration kind) const {
  const auto chromium = GetChromiumObject();
  // Without a browser the handler is left as it is, so a registration it has elsewhere goes on.
  // With one, RegisterWith ends that registration first, even when it is with this same browser.
  if (handler && chromium) handler->RegisterWith(owner()->GetEntryGate(), chromium, kind);
}

std::u16string CChromiumBrowserObject::GetWideText() const {
  const char16_t* text = GetChromiumObject()->GetWideText();
  // The host's text is copied at once, so the caller's string doesn't depend on the host's buffer.
  return text ? text : u"";
}

void CChromiumBrowserObject::RequestPageText(const std::u16string& which) const {
  if (const auto chromium = GetChromiumObject()) chromium->RequestPageText(which.c_str());
}

void CChromiumBrowserObject::Reserved3() const {
  if (const auto browser = GetBrowserObject()) browser->Reserved3();
}

void CChromiumBrowserObject::Reserved4() const {
  if (const auto browser = GetBrowserObject()) browser->Reserved4();
}

void CChromiumBrowserObject::Reserved5() const {
  if (const auto browser = GetBrowserObject()) browser->Reserved5();
}

void CChromiumBrowserObject::Reserved6() const {
  if (const auto browser = GetBrowserObject()) browser->Reserved6();
}

void CChromiumBrowserObject::Reserved7(const TextArg& first, const TextArg& second) const {
  if (const auto browser = GetBrowserObject()) browser->Reserved7(first.c_str(), second.c_str());
}

void CChromiumBrowserObject::Reserved10(int argument) const {
  if (const auto chromium = GetChromiumObject()) chromium->Reserved10(argument);
}

void CChromiumBrowserObject::Reserved12() const {
  if (const auto chromium = GetChromiumObject()) chromium->Reserved12();
}

void CChromiumBrowserObject::Reserved13() const {
  if (const auto chromium = GetChromiumObject()) chromium->Reserved13();
}

void CChromiumBrowserObject::Reserved19() const {
  if (const auto chromium = GetChromiumObject()) chromium->Reserved19();
}

bool OpenUrls(const CGraphObject& browser, const CURLPack& pack) {
  const auto navigator = browser.GetBrowserObject();
  if (!navigator || pack.urls.empty()) return false;
  // An empty pack has already returned, so the admission runs only when there is a browser and
  // something to admit.
  const CQMVar pages = pack.AdmittedPages(browser.GetEngine().owner());
  // Navigate reports success as 0. If one of three URLs is refused, the other two are still handed
  // over and the result can be true; if all three are, Navigate isn't called.
  return pages.GetChildCount() > 0 && navigator->Navigate(pages) == 0;
}

}  // namespace vendrel

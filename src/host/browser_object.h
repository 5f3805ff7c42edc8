#pragma once

#include <string>
#include <string_view>

#include "core/url_pack.h"
#include "host/browser_handler.h"
#include "host/object.h"

namespace vendrel {

/// A handle on a skin object with an embedded browser: a CObject with the browser's operations. Each does nothing when
/// the object or the interface that it needs is missing. Call Activate before the first navigation.
class CChromiumBrowserObject : public CObject {
 public:
  using CObject::CObject;

  // Unlike SetVisible and SetEnabled, these leave an object alone that is in that state already.
  void Show() const;
  void Hide() const;
  void Enable() const;
  void Disable() const;

  /// Creates the browser.
  void Activate() const;
  /// Gives the browser its periodic turn.
  void Tick() const;

  /// Opens one of the module's own addresses, which may be local.
  void OpenUrl(const TextArg& url) const;
  /// Opens an address from outside the module when AdmitBrowserAddress admits it, which logs a refusal. False when it
  /// was refused.
  bool OpenOutsideUrl(std::string_view url) const;
  /// Shows a page given as text, as if it came from `base_url`.
  void LoadHtml(const TextArg& base_url, const TextArg& html) const;
  /// Sets the value of an element in a frame of the page.
  void SetElementValue(const TextArg& frame, const TextArg& element, const TextArg& value) const;

  /// Register a handler, in the host's first or second way, until it unregisters or dies. Null is ignored.
  void AttachHandler(CChromiumBrowserHandler* handler) const;
  void AddHandler(CChromiumBrowserHandler* handler) const;

  /// The host's text about the page; empty when it has none.
  std::u16string GetWideText() const;
  /// Asks for the text of the page, which reaches the handlers' OnTextPair.
  void RequestPageText(const std::u16string& which) const;

  // The operations whose meaning only the host knows, named by their slots in IChromiumObject.
  void Reserved3() const;
  void Reserved4() const;
  void Reserved5() const;
  void Reserved6() const;
  void Reserved7(const TextArg& first, const TextArg& second) const;
  void Reserved10(int argument) const;
  void Reserved12() const;
  void Reserved13() const;
  void Reserved19() const;

 private:
  void Register(CChromiumBrowserHandler* handler, CChromiumBrowserHandler::Registration kind) const;
};

/// Hands the pack's URLs that AdmitBrowserAddress admits to the browser, and writes them to the host's log without
/// their form data (CURLPack::AdmittedPages). False when the object is no browser, no URL is left or the host refuses,
/// and when the module has left meanwhile, also inside one of those calls: then the browser is not told.
bool OpenUrls(const CGraphObject& browser, const CURLPack& pack);

}  // namespace vendrel

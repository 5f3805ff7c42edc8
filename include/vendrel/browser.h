#pragma once

#include "vendrel/graph_object.h"

namespace vendrel {

// Objects with an embedded browser. Everything here runs on the host thread, and the host copies the arguments.
// Commands from a page arrive as Event::PageCommand. Reserved entries only hold their slots.

/// Navigation and scripts. Owned by its object.
class IBrowserObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Browser;

  /// Opens the first page that loads out of a list of addresses and form data grouped by rank. 0 when accepted.
  virtual int Navigate(const IQMVar& pages) = 0;
  /// Shows a page given as text, as if it came from `base_url`.
  virtual void LoadHtml(const char* base_url, const char* html) = 0;
  /// Opens one address.
  virtual void OpenUrl(const char* url) = 0;
  virtual void Reserved3() {}
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  virtual void Reserved6() {}
  virtual void Reserved7(const char*, const char*) {}
  /// Sets the value of an element in a frame of the page. The value travels as data, never as script.
  virtual void SetElementValue(const char* frame, const char* element, const char* value) = 0;
  /// Runs a script in the page. 0 on success; the script's own result does not come back.
  virtual int ExecuteScript(const char* script) = 0;

 protected:
  ~IBrowserObject() = default;
};

/// A page script's call of a native function. It and its texts are valid only during the callback that passes it.
class IChromiumBrowserFunction {
 public:
  virtual const char16_t* GetName() const = 0;
  virtual int GetArgCount() const = 0;
  /// Null outside the arguments.
  virtual const char16_t* GetArg(int index) const = 0;
  virtual ~IChromiumBrowserFunction() = default;
};

/// Implemented by the module and called by the host, only while it is registered. Any text may be null, and each is
/// valid only during the call.
class IChromiumBrowserHandler {
 public:
  /// The browser exists and can navigate.
  virtual void OnBrowserCreated() = 0;
  /// A page has loaded.
  virtual void OnLoadEnd(const char16_t* url, int http_status) = 0;
  /// The page reports a text.
  virtual void OnText(const char16_t* text) = 0;
  virtual void Reserved3() {}
  /// A page script called a native function.
  virtual void OnFunctionCall(const IChromiumBrowserFunction* call) = 0;
  /// The answer to IChromiumObject::RequestPageText: what was asked for, and its text.
  virtual void OnTextPair(const char16_t* first, const char16_t* second) = 0;
  virtual void Reserved6() {}
  virtual ~IChromiumBrowserHandler() = default;
};

/// A browser that also calls back. Owned by its object.
class IChromiumObject : public IBrowserObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Chromium;

  virtual void Reserved10(int) {}
  /// Creates the browser; once, before the first navigation. A further call does nothing.
  virtual void Activate() = 0;
  virtual void Reserved12() {}
  virtual void Reserved13() {}
  /// Registers a handler, which stays the module's and must be detached before it dies. Returns its id.
  virtual int AttachHandler(IChromiumBrowserHandler* handler) = 0;
  /// Ends a registration made by AttachHandler.
  virtual void DetachHandler(int id) = 0;
  virtual void Reserved16() {}
  /// Like AttachHandler, for the host's second kind of registration.
  virtual int AddHandler(IChromiumBrowserHandler* handler) = 0;
  /// Ends a registration made by AddHandler.
  virtual void RemoveHandler(int id) = 0;
  virtual void Reserved19() {}
  /// Gives the browser its periodic turn, in which it may call the handlers.
  virtual void Tick() = 0;
  /// A text of the host's about the page, or null. Valid until the next call.
  virtual const char16_t* GetWideText() = 0;
  /// Asks for the text of the page, which arrives through IChromiumBrowserHandler::OnTextPair.
  virtual void RequestPageText(const char16_t* which) = 0;

 protected:
  ~IChromiumObject() = default;
};

}  // namespace vendrel

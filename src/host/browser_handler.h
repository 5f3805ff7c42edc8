#pragma once

#include <string>
#include <vector>

#include "host/host_interface.h"
#include "vendrel/browser.h"

namespace vendrel {

class CEntryGate;

/// The module's own copy of a page script's call of a native function.
class CChromiumBrowserFunction final : public IChromiumBrowserFunction {
 public:
  /// Null texts are copied as empty ones.
  explicit CChromiumBrowserFunction(const IChromiumBrowserFunction& call);

  const char16_t* GetName() const override { return name_.c_str(); }
  int GetArgCount() const override { return static_cast<int>(arguments_.size()); }
  const char16_t* GetArg(int index) const override;

  const std::u16string& name() const { return name_; }
  /// An argument in UTF-8; the fallback outside the arguments.
  std::string GetArgument(int index, const std::string& fallback = {}) const;

 private:
  std::u16string name_;
  std::vector<std::u16string> arguments_;
};

/// The base of whatever wants to hear from a browser's page: override the hooks, which do nothing here, and register
/// through CChromiumBrowserObject. A handler is registered with one browser at a time. Host thread only.
///
/// The host calls the hooks directly, not through IGame, so each call passes the owner's gate (CEntryGate) as an IGame
/// call does: it counts toward the nesting of calls from outside, an exception stops there and goes to the host's log,
/// and nothing is called once the module is released.
class CChromiumBrowserHandler {
 public:
  CChromiumBrowserHandler() = default;
  CChromiumBrowserHandler(const CChromiumBrowserHandler&) = delete;
  CChromiumBrowserHandler& operator=(const CChromiumBrowserHandler&) = delete;
  /// Ends the registration.
  virtual ~CChromiumBrowserHandler();

  /// Ends the registration, if there is one.
  void Unregister();

 protected:
  // The callbacks of IChromiumBrowserHandler, with copies of the host's texts; a null text arrives as an empty one.
  virtual void OnBrowserCreated() {}
  virtual void OnLoadEnd(const std::u16string& /*url*/, int /*http_status*/) {}
  virtual void OnText(const std::u16string& /*text*/) {}
  virtual void OnFunctionCall(const CChromiumBrowserFunction& /*call*/) {}
  virtual void OnTextPair(const std::u16string& /*first*/, const std::u16string& /*second*/) {}

 private:
  friend class CChromiumBrowserObject;

  /// The host's two kinds of registration, each of which has its own way to end.
  enum class Registration { Attached, Added };

  /// What the host calls. It is a member, not a base, so that the hooks can have the callbacks' names.
  class Receiver final : public IChromiumBrowserHandler {
   public:
    explicit Receiver(CChromiumBrowserHandler& handler) : handler_(handler) {}

    void OnBrowserCreated() override;
    void OnLoadEnd(const char16_t* url, int http_status) override;
    void OnText(const char16_t* text) override;
    void OnFunctionCall(const IChromiumBrowserFunction* call) override;
    void OnTextPair(const char16_t* first, const char16_t* second) override;

   private:
    CChromiumBrowserHandler& handler_;
  };

  static constexpr int kNoId = -1;

  void RegisterWith(CEntryGate& gate, const CChromiumHandle& chromium, Registration kind);

  Receiver receiver_{*this};
  CEntryGate* gate_ = nullptr;  ///< Set before the host can call; it outlives the handler.
  /// Where the handler is registered. Taking it back balances the registration, so that reaches the host also once
  /// the module has left.
  CChromiumHandle chromium_;
  int id_ = kNoId;
  Registration kind_ = Registration::Attached;
};

}  // namespace vendrel

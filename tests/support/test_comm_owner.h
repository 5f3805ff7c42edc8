/*
 * Stands in for the game towards the communication layer. It hands out the hub, session and
 * platform that a test has put into its public fields, and answers formatting calls with plain,
 * predictable text. Requests such as message boxes, server texts and leaving go to the host's
 * transcript, while sounds, tracked events and shown dialogs leave no record. Leaving also marks
 * the game closed, which from then on withholds the engine and the options.
 */
#pragma once

#include <memory>
#include <string>

#include "comm/comm_owner.h"
#include "comm/hub.h"
#include "comm/hub_session.h"
#include "core/entry_gate.h"
#include "core/tags.h"
#include "host/smart_object_registry.h"
#include "sandbox/host/host.h"

namespace vendrel {

/// A game that owns the hub holder and the session, and writes all that it is asked to do to the transcript, as
/// "game.Operation(...)".
class TestCommOwner final : public ICommOwner {
 public:
  explicit TestCommOwner(sandbox::Host& host) : host_(host) {}

  const IEngine* GetEngine() override { return closed ? nullptr : &host_.engine(); }
  CSmartObjectRegistry& GetRegistry() override { return registry_; }
  CEntryGate& GetEntryGate() override { return gate_; }
  ScreenMode GetScreenMode() override { return ScreenMode::Normal; }
  int RouteObjectEvent(const IGraphObject*, Event, const IQMVar&) override { return kNotHandled; }
  int OnCommand(const IGraphObject*, const IQMVar&) override { return kNotHandled; }
  void DismissMessageBoxes(const std::string& key, const std::string& value) override {
    Record("DismissMessageBoxes", key, value);
  }
  // Plays nothing and hands the previous value back unchanged.
  int PlaySound(const std::string&, int previous, int, int) override { return previous; }
  std::string FormatAmount(std::int64_t amount, AmountStyle style, const std::string& outer_template) override {
    // Goes through GetCurrency, so it needs a session as well.
    return FormatAmountIn(GetCurrency(), amount, style, outer_template);
  }
  std::string GetServerLanguage() override { return {}; }
  void TrackEvent(int, const std::string&, const std::string&, const std::string&, std::int64_t) override {}
  void OnDialogShown(const std::string&, const std::string&, int) override {}

  // The test must have set the platform before anything asks for it.
  openapi::IPlatform& GetPlatform() override { return *platform; }
  CHubHandle* GetHubServices() override { return hub ? hub->GetServices() : nullptr; }
  CHubSession* GetHubSession() override { return session.get(); }
  std::int64_t GetInt64Option(const std::string& name, std::int64_t fallback) override {
    IEngine& engine = host_.engine();
    // Once the game is closed, the fallback is the answer even for a setting that the engine has.
    // The engine comes straight from the host because GetEngine answers null by then.
    return !closed && engine.HasSetting(name.c_str()) ? engine.GetSetting(name.c_str()).GetInt64() : fallback;
  }
  // Reads the currency from the session's player, so the session must exist by now.
  std::string GetCurrency() override { return session->GetPlayer().GetBalance().GetCurrency(); }
  std::string FormatAmountIn(const std::string& currency, std::int64_t amount, AmountStyle,
                             const std::string&) override {
    // The amount is not scaled, and the style and template are ignored: 1234 with EUR gives "1234
    // EUR".
    return std::to_string(amount) + " " + currency;
  }
  ITagReplacer& GetTagReplacer() override { return tags; }
  void ShowMessageBox(const std::string& text, const IQMVar& params) override {
    Record("ShowMessageBox", text, params);
  }
  void ShowErrorMessage(int code, const std::string& detail1, const std::string& detail2,
                        const IQMVar& params) override {
    Record("ShowErrorMessage", code, detail1, detail2, params);
  }
  std::string FormatErrorMessage(int code, const std::string&, const std::string&) override {
    return "error " + std::to_string(code);
  }
  std::string GetMessageTypeForCode(int code) override { return "type " + std::to_string(code); }
  bool OnServerText(const std::string& dialog_id, const std::string& text) override {
    Record("OnServerText", dialog_id, text);
    // The text is recorded either way; the test decides through the field whether it counts as
    // taken.
    return takes_server_texts;
  }
  int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) override {
    Record("LeaveTo", module, data, extra);
    closed = true;
    return 0;
  }

  // Members are destroyed in reverse order: the registry and the gate first, then the session, and
  // the hub after it. Moving a declaration changes that.
  std::unique_ptr<CHub> hub;
  std::unique_ptr<CHubSession> session;
  openapi::IPlatform* platform = nullptr;  ///< For the test to set.
  CTextFormatter tags{TagValues{}};
  bool takes_server_texts = false;
  bool closed = false;

 private:
  template <typename... Arguments>
  void Record(std::string_view operation, const Arguments&... arguments) {
    host_.transcript().Record("game", operation, arguments...);
  }

  // Declared before the gate and the registry, so it is already bound when their constructors
  // receive this object.
  sandbox::Host& host_;
  CEntryGate gate_{*this};  // Logs only while the game is open, as the game's does.
  CSmartObjectRegistry registry_{*this};
};

}  // namespace vendrel

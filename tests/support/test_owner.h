#pragma once

#include <functional>
#include <string>

#include "core/entry_gate.h"
#include "host/host_owner.h"
#include "host/smart_object_registry.h"
#include "sandbox/host/host.h"

namespace vendrel {

/// Stands in for the game over a stand-in host, whose events it takes and routes as the game does. What the widgets ask
/// of it goes into the host's transcript, in lines such as `game.PlaySound("button")`.
class TestOwner : public IHostOwner {
 public:
  explicit TestOwner(sandbox::Host& host);
  virtual ~TestOwner();

  /// Event::Create on "ROOT" makes the widgets. Events go to the widgets unless they are nested, then to `on_event`.
  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);

  const IEngine* GetEngine() override { return closed ? nullptr : &host_.engine(); }
  CSmartObjectRegistry& GetRegistry() override { return registry_; }
  CEntryGate& GetEntryGate() override { return gate_; }
  ScreenMode GetScreenMode() override { return screen_mode; }
  /// Recorded as `game.RouteObjectEvent("source", code, param)`.
  int RouteObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) override;
  /// Recorded as `game.OnCommand("source", command)`.
  int OnCommand(const IGraphObject* source, const IQMVar& command) override;
  void DismissMessageBoxes(const std::string& key, const std::string& value) override;
  /// Recorded with the name only.
  int PlaySound(const std::string& name, int previous, int loop, int flags) override;
  std::string FormatAmount(std::int64_t amount, AmountStyle style, const std::string& outer_template) override;
  std::string GetServerLanguage() override { return language; }
  void TrackEvent(int kind, const std::string& category, const std::string& action, const std::string& label,
                  std::int64_t value) override;
  void OnDialogShown(const std::string& box_name, const std::string& message_id, int type) override;

  bool closed = false;
  ScreenMode screen_mode = ScreenMode::Normal;
  std::string language;
  CFormatAmountStruct amounts;
  /// The game's own handlers. Without them an event ends as not handled.
  sandbox::Host::EventSink on_event;
  /// What the game does on DismissMessageBoxes.
  std::function<void(const std::string& key, const std::string& value)> on_dismiss;

 private:
  sandbox::Host& host_;
  int depth_ = 0;
  CEntryGate gate_{*this};  // Logs only while the game is open, as the game's does.
  CSmartObjectRegistry registry_{*this};
};

}  // namespace vendrel

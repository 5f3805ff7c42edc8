#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "sandbox/common/transcript.h"
#include "sandbox/host/clock.h"
#include "sandbox/host/engine.h"
#include "sandbox/host/object.h"
#include "sandbox/host/skin.h"

namespace vendrel::sandbox {

/// Ways in which the host lets the module down.
struct Faults {
  /// Objects of these names are left out, with their children, of every skin that is read afterwards.
  std::set<std::string, std::less<>> missing_objects;
  /// The named object denies having that interface. The name "*" stands for every object.
  std::set<std::pair<std::string, InterfaceId>> refused_interfaces;
};

/// What the faults above could take from the module: the names that skins were read with, and each interface other
/// than the object's own that the module asked an object for. A sweep learns its variants from it.
struct Reach {
  std::set<std::string, std::less<>> objects;
  std::set<std::pair<std::string, InterfaceId>> interfaces;
};

/// A stand-in for the client application: an engine, a skin and a manual clock. It draws nothing, writes what the
/// module does to its transcript, and notes there every rule that the module breaks.
///
///     sandbox::Host host(R"({"name": "ROOT", "children": [{"name": "ok", "kind": "button"}]})");
///     host.SetEventSink([&](IGraphObject* source, Event event, const IQMVar& param) { ... });
///     host["ok"].Click();
///     host.Advance(50);
///     EXPECT_TRUE(host.transcript().Has("ok.SetVisible(false)"));
///     EXPECT_EQ(host.Audit(), "");
///
/// docs/scenarios.md describes the skin's format and the transcript's lines.
class Host {
 public:
  using EventSink = std::function<int(IGraphObject* source, Event event, const IQMVar& param)>;

  /// A host whose skin is an empty window "ROOT" of 800 by 600.
  Host();
  /// A host with the skin that the JSON text describes. Throws Error.
  explicit Host(std::string_view skin);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Engine& engine() { return engine_; }
  Skin& skin() { return skin_; }
  Clock& clock() { return clock_; }
  Transcript& transcript() { return transcript_; }
  Faults& faults() { return faults_; }
  /// Starts noting what the module reaches; until then nothing is noted and this is null.
  void NoteReach() { reach_.emplace(); }
  Reach* reach() { return reach_ ? &*reach_ : nullptr; }

  /// The object at a path; see Skin::Find. Throws Error when there is none.
  Object& operator[](std::string_view path) { return skin_.Get(path); }
  /// Lets time pass, delivering timers and running animations on the way.
  void Advance(std::int64_t milliseconds) { clock_.Advance(milliseconds); }

  /// Where events go. Without a sink they are dropped.
  void SetEventSink(EventSink sink) { sink_ = std::move(sink); }
  /// Hands an event to the sink and returns its answer; kNotHandled without a sink.
  int Deliver(IGraphObject* source, Event event, const IQMVar& param = Var::Null());
  /// Sees each event that reaches the sink while no other is being delivered, that is each operation of the module
  /// that an event starts: `deliver` hands it on and answers what the sink answered. For a sweep that tells the
  /// operations apart.
  using OuterDelivery = std::function<int(IGraphObject* source, Event event, const std::function<int()>& deliver)>;
  void WatchOuterDeliveries(OuterDelivery watcher) { outer_delivery_ = std::move(watcher); }

  /// Notes as a broken rule whatever the module still holds: references, wait states, browser handlers, pixel locks.
  void CheckNothingHeld();
  /// CheckNothingHeld, then hands out every broken rule, one to a line. Empty when all is well.
  std::string Audit();

  /// Every operation of the contract starts here, to be counted and checked.
  void Enter(std::string_view operation);
  /// While this is set, any call is a broken rule.
  void SetModuleReleased(bool released) {
    module_released_ = released;
    CloseDesktopAsTheHost();
  }
  /// Whether the operation only undoes what the module did before, so that it may still come once the module has left:
  /// ending a wait, unlocking pixels, releasing a reference, detaching a browser handler.
  static bool IsBalancingCall(std::string_view operation);
  /// While this is set, any call but a balancing one is a broken rule. The module's own LeaveModule sets it; a new
  /// module begins without it.
  void SetModuleLeft(bool left) {
    module_left_ = left;
    CloseDesktopAsTheHost();
  }
  bool module_left() const { return module_left_; }
  /// Set once IGame::Release has been called: the release then closes what the module held, also after the leave.
  void SetReleaseCalled(bool called) { release_called_ = called; }
  bool release_called() const { return release_called_; }
  /// How many operations have been called, reads included.
  std::uint64_t call_count() const { return call_count_; }

 private:
  Transcript transcript_;
  Faults faults_;
  std::optional<Reach> reach_;
  Clock clock_;
  Engine engine_{*this};
  Skin skin_{*this};
  EventSink sink_;
  OuterDelivery outer_delivery_;
  bool delivering_ = false;
  /// The desktop hears the module as long as the host does (Transcript::RecordDesktop).
  void CloseDesktopAsTheHost() { transcript_.SetDesktopClosed(module_left_ || module_released_); }

  bool module_released_ = false;
  bool module_left_ = false;
  bool release_called_ = false;
  std::uint64_t call_count_ = 0;
};

}  // namespace vendrel::sandbox
